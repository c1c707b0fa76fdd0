// Walks the README's example assessment through the real screens, offscreen,
// and writes every text the user then reads: the results screen's labels, the
// messages shown on the way and the rows of the printed page. The Windows
// build and the Linux build must write the same file.
//   folgo10-testi-risultato OUTPUT_FILE COMUNI_FLG
#include "report/Pagina.h"
#include "tests/kit/Banco.h"
#include "ui/Avvio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>

namespace {

void Errore(const QString& testo)
{
    QFile err;
    if (err.open(stderr, QIODevice::WriteOnly)) {
        err.write(testo.toUtf8() + '\n');
    }
}

// The user's clicks and keys on the open screen, each checked as it goes.
class Percorso final
{
public:
    explicit Percorso(Banco& banco) : m_banco(banco) {}

    bool Premi(const char* pulsante, const char* attesa)
    {
        auto* b = Controllo<QAbstractButton>(pulsante);
        if (!b) {
            return false;
        }
        b->click();
        Banco::Smaltisci();
        QWidget* aperta = m_banco.procedura.Aperta();
        const QString nome = aperta ? aperta->objectName() : QString();
        if (nome != QLatin1String(attesa)) {
            Errore(QStringLiteral("%1 opened '%2', not %3")
                       .arg(QLatin1String(pulsante), nome, QLatin1String(attesa)));
            for (const auto& v : m_banco.messaggi.voci) {
                Errore(QStringLiteral("  message: %1: %2").arg(v.titolo, v.testo));
            }
            return false;
        }
        // The screen's opening work (the designed option taking the focus)
        // runs once it is shown and active, as for the user.
        if (!QTest::qWaitForWindowActive(aperta)) {
            Errore(QStringLiteral("%1 not active").arg(nome));
            return false;
        }
        return true;
    }

    bool Scrivi(const char* campo, const QString& testo)
    {
        auto* riga = Controllo<QLineEdit>(campo);
        if (!riga) {
            return false;
        }
        Digita(riga, testo, nullptr);
        return riga->text() == testo;
    }

    template <class T> T* Controllo(const char* nome)
    {
        T* c = m_banco.Controllo<T>(nome);
        if (!c) {
            Errore(QStringLiteral("no control %1").arg(QLatin1String(nome)));
        }
        return c;
    }

private:
    Banco& m_banco;
};

QByteArray TestiDellaSchermata(const QWidget& schermo)
{
    QList<const QLabel*> etichette;
    for (const QLabel* l : schermo.findChildren<QLabel*>()) {
        if (!l->objectName().isEmpty() && !l->text().isEmpty()) {
            etichette.append(l);
        }
    }
    std::sort(etichette.begin(), etichette.end(),
              [](const QLabel* a, const QLabel* b) { return a->objectName() < b->objectName(); });
    QByteArray testi = "[" + schermo.objectName().toUtf8() + "] " + schermo.windowTitle().toUtf8() + "\n";
    for (const QLabel* l : etichette) {
        testi += l->objectName().toUtf8() + " = " + l->text().toUtf8() + "\n";
    }
    return testi;
}

QByteArray TestiDellaPagina(const PaginaReport& pagina)
{
    QByteArray testi = "[pagina]\n";
    for (const RigaStampa& riga : pagina.righe) {
        testi += QByteArray::number(riga.numero) + " " + riga.carattere.nome.toUtf8() + " " +
                 QByteArray::number(riga.carattere.punti) + ":";
        for (const VoceStampa& voce : riga.voci) {
            testi += voce.EUnaColonna() ? " @" + QByteArray::number(voce.colonna)
                                        : " \"" + voce.testo.toUtf8() + "\"";
        }
        testi += "\n";
    }
    return testi;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() != 3) {
        Errore(QStringLiteral("usage: folgo10-testi-risultato OUTPUT_FILE COMUNI_FLG"));
        return 2;
    }

    Banco banco(argomenti.at(2));
    Procedura& procedura = banco.procedura;
    procedura.Avvia();
    if (!procedura.Aperta() || !QTest::qWaitForWindowActive(procedura.Aperta())) {
        Errore(QStringLiteral("no screen at start-up"));
        return 1;
    }
    Percorso p(banco);

    QByteArray testi;
    // The municipalities listed from the database on the way: the SQL driver
    // and the file must give the same rows on both systems.
    const auto elenco = [&] {
        auto* lista = p.Controllo<QListWidget>("LstComuni");
        if (!lista) {
            return false;
        }
        testi += "[frmComuni] " + QByteArray::number(lista->count()) + " righe, scelta: " +
                 (lista->currentItem() ? lista->currentItem()->text().toUtf8() : QByteArray("nessuna")) +
                 "\n";
        return true;
    };
    const bool arrivato =
        p.Premi("Command1", "frmInfo") && p.Premi("cmdOk", "frmDimensioni") &&
        p.Scrivi("txtAlt", QStringLiteral("12")) && p.Scrivi("txtLun", QStringLiteral("30")) &&
        p.Scrivi("txtLar", QStringLiteral("18,5")) && p.Premi("cmdAvanti", "frmPosiz") &&
        p.Premi("cmdAvanti", "frmComuni") && elenco() && p.Premi("cmdOption", "frmComuni2") &&
        p.Scrivi("txtProvinciaPers", QStringLiteral("TORINO")) &&
        p.Scrivi("txtComunePers", QStringLiteral("TORINO")) && p.Premi("cmdAvanti", "frmTipo") &&
        p.Premi("cmdAvanti", "frmRisultato");
    if (!arrivato) {
        procedura.Termina();
        return 1;
    }

    testi += TestiDellaSchermata(*procedura.Aperta());
    testi += "[messaggi]\n";
    for (const auto& v : banco.messaggi.voci) {
        testi += v.finestra.toUtf8() + ": " + v.titolo.toUtf8() + ": " + v.testo.toUtf8() + "\n";
    }
    // A fixed date: the page must not depend on the day of the run.
    testi += TestiDellaPagina(ComponiPagina(banco.record, QStringLiteral("01/02/2026")));
    procedura.Termina();

    QFile uscita(argomenti.at(1));
    if (!uscita.open(QIODevice::WriteOnly) || uscita.write(testi) != testi.size() || !uscita.flush()) {
        Errore(QStringLiteral("cannot write %1").arg(argomenti.at(1)));
        return 2;
    }
    return 0;
}
