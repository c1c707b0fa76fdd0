#include "serie/ModoValuta.h"

#include "file/DispositivoIntero.h"
#include "file/LetturaFile.h"
#include "file/StessoFile.h"
#include "report/Pagina.h"
#include "serie/Serie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

QString Nome(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

} // namespace

int Valuta(const ArgomentiValuta& argomenti, const QString& archivio, const QString& densitaUtente,
           QTextStream& errori)
{
    const auto fallito = [&errori](const QString& messaggio) {
        errori << messaggio << '\n';
        errori.flush();
        return 2;
    };

    QFile ingresso(argomenti.ingresso);
    if (argomenti.valutazioni.isEmpty()) {
        if (const Esito<> aperto = ApriPerLeggere(ingresso); !aperto) {
            return fallito(QStringLiteral("Impossibile leggere il file \"%1\": %2.")
                               .arg(Nome(argomenti.ingresso), aperto.Motivo()));
        }
    }
    QStringList daValutare = argomenti.valutazioni;
    daValutare << argomenti.ingresso;
    for (const QString& nome : daValutare) {
        if (!argomenti.uscita.isEmpty() && StessoFile(nome, argomenti.uscita)) {
            return fallito(QStringLiteral("Il file dei risultati \"%1\" è il file stesso da valutare: "
                                          "indicarne un altro.")
                               .arg(Nome(argomenti.uscita)));
        }
    }
    for (const auto& [cartellaDi, cosa] :
         {std::pair{&argomenti.cartellaPdf, QStringLiteral("le pagine PDF")},
          {&argomenti.cartellaValutazioni, QStringLiteral("le valutazioni")}}) {
        if (cartellaDi->isEmpty()) {
            continue;
        }
        const QFileInfo cartella(*cartellaDi);
        if (cartella.exists() && !cartella.isDir()) {
            return fallito(QStringLiteral("\"%1\" non è una cartella: %2 non possono esservi scritte.")
                               .arg(Nome(*cartellaDi), cosa));
        }
        if (!QDir().mkpath(*cartellaDi)) {
            return fallito(
                QStringLiteral("Impossibile creare la cartella \"%1\" per %2.").arg(Nome(*cartellaDi), cosa));
        }
    }

    std::optional<DispositivoIntero> file;
    QFile console;
    QIODevice* uscita = &console;
    if (!argomenti.uscita.isEmpty()) {
        // A FIFO or a device named as output is written as it is.
        Esito<ScritturaIntera> aperto =
            ScritturaIntera::Apri(argomenti.uscita, {SeEsiste::Sostituisci, /*flussi=*/true});
        if (!aperto) {
            return fallito(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": %2.")
                               .arg(Nome(argomenti.uscita), aperto.Motivo()));
        }
        file.emplace(std::move(*aperto));
        uscita = &*file;
    } else if (!console.open(stdout, QIODevice::WriteOnly)) {
        return fallito(QStringLiteral("Impossibile scrivere sull'uscita standard."));
    }

    // The table in the form of the spreadsheet it came from, unless told.
    FormatoUscita formato = FormatoUscita::Unix;
    if (argomenti.formato) {
        formato = *argomenti.formato;
    } else if (argomenti.valutazioni.isEmpty()) {
        formato = FormatoPerIngresso(ingresso.peek(kInizioEsaminato));
    }
    UscitaNelFormato nelFormato(*uscita, formato);

    OpzioniSerie opzioni{archivio, argomenti.cartellaPdf, DataDiOggi()};
    opzioni.sostituisciPdf = argomenti.sovrascrivi;
    opzioni.cartellaValutazioni = argomenti.cartellaValutazioni;
    opzioni.sostituisciValutazioni = argomenti.sovrascrivi;
    opzioni.ingressi = daValutare;
    opzioni.densitaUtente = densitaUtente;
    const Esito<ConteggiSerie, ErroreSerie> esito =
        argomenti.valutazioni.isEmpty()
            ? EseguiSerie(ingresso, nelFormato, opzioni, errori)
            : EseguiSerieDaFile(argomenti.valutazioni, nelFormato, opzioni, errori);

    if (!esito) {
        if (argomenti.valutazioni.isEmpty()) {
            errori << QStringLiteral("Il file \"%1\" non può essere valutato fino in fondo: %2.")
                          .arg(Nome(argomenti.ingresso), esito.Motivo())
                   << '\n';
        } else {
            errori << QStringLiteral("Le valutazioni non possono essere lette fino in fondo: %1.")
                          .arg(esito.Motivo())
                   << '\n';
        }
        if (file) {
            file.reset(); // the target stays as it was
            errori << QStringLiteral("Il file dei risultati \"%1\" non è stato scritto.")
                          .arg(Nome(argomenti.uscita))
                   << '\n';
        }
        errori.flush();
        return StatoUscita(esito);
    }
    if (file) {
        if (const Esito<QString> scritto = file->Concludi(); !scritto) {
            return fallito(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": %2.")
                               .arg(Nome(argomenti.uscita), scritto.Motivo()));
        }
    }
    if (argomenti.uscita.isEmpty() && !console.flush()) {
        return fallito(QStringLiteral("Impossibile scrivere sull'uscita standard."));
    }

    errori << QStringLiteral("Edifici valutati: %1; righe rifiutate: %2")
                  .arg(esito->valutate)
                  .arg(esito->rifiutate);
    if (esito->pdfNonScritti > 0) {
        errori << QStringLiteral("; pagine PDF non scritte: %1").arg(esito->pdfNonScritti);
    }
    if (esito->valutazioniNonScritte > 0) {
        errori << QStringLiteral("; file di valutazione non scritti: %1").arg(esito->valutazioniNonScritte);
    }
    errori << ".\n";
    errori.flush();
    return StatoUscita(esito);
}
