#include "report/Pagina.h"

#include "core/Calcolo.h"
#include "core/Nomi.h"
#include "core/Numeri.h"
#include "report/PaginaR1.h"
#include "report/PaginaRischio.h"

#include <QDate>

namespace {

const QString kComic = QStringLiteral("Comic Sans MS");
const QString kCourier = QStringLiteral("Courier New");

using V = VoceStampa;

QString TestoFonte(const std::optional<FonteIndice>& fonte)
{
    if (!fonte) {
        return {};
    }
    switch (*fonte) {
    case FonteIndice::Archivio:
        return QStringLiteral(", dall'archivio");
    case FonteIndice::ArchivioUtente:
        return QStringLiteral(", dall'archivio dell'utente");
    case FonteIndice::Digitata:
        return QStringLiteral(", indicata dall'utente");
    }
    return {};
}

} // namespace

const RigaStampa* PaginaReport::Riga(int numero) const
{
    for (const RigaStampa& r : righe) {
        if (r.numero == numero) {
            return &r;
        }
    }
    return nullptr;
}

QString DataDiOggi()
{
    return DataDellaPagina(QDate::currentDate());
}

QString DataDellaPagina(QDate giorno)
{
    // An Italian report: day, month and a four-digit year, whatever the
    // machine's language ("25 Dec 2026" and "25/12/26" are both wrong here).
    return giorno.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<DicituraPosizione> DicituraDellaPosizione(std::optional<double> coeff)
{
    if (!coeff) {
        return std::nullopt;
    }
    // Exact equality: the coefficient is one of the table's stored constants.
    for (const OpzionePosizione& opzione : OpzioniPosizione()) {
        if (opzione.coeff == *coeff) {
            return DicituraPosizione{opzione.prima, opzione.seconda};
        }
    }
    return std::nullopt;
}

PaginaReport ComponiPagina(const Valutazione& v, const QString& dataBreve)
{
    PaginaReport p;
    CarattereStampa f{kComic, 14, true, true};
    auto riga = [&](int n, std::optional<double> cm, QList<VoceStampa> voci) {
        p.righe.append(RigaStampa{n, f, cm, std::move(voci)});
    };
    const auto metri = [](float x) { return TestoBreve(x) + QStringLiteral(" m"); };
    const auto fulmini = [](const std::optional<QString>& t) {
        return t.value_or(QString()) + QStringLiteral(" fulmini/anno");
    };

    riga(1, 1.5, {V::Colonna(36), V::Testo(QStringLiteral("Folgo10"))});

    f = {kCourier, 10, true, false};
    riga(2, 2.5,
         {V::Colonna(9),
          V::Testo(QStringLiteral(
              "Valutazione sulla necessità di proteggere le strutture contro i fulmini secondo la"))});
    riga(3, 3.0, {V::Colonna(26), V::Testo(QStringLiteral("procedura semplificata (Norme CEI 81-1)"))});

    f.grassetto = false;
    riga(4, 4.0, {V::Colonna(5), V::Testo(QStringLiteral("Cliente:")), V::Colonna(14), V::Testo(v.Cliente)});
    riga(5, 5.0, {V::Colonna(5), V::Testo(QStringLiteral("Tecnico:")), V::Colonna(14), V::Testo(v.Tecnico)});

    f.grassetto = true;
    riga(6, 6.0, {V::Colonna(5), V::Testo(QStringLiteral("Caratterizzazione della struttura:"))});

    f.grassetto = false;
    riga(7, 7.0, {V::Colonna(5), V::Testo(QStringLiteral("a) Tipo:")), V::Colonna(14), V::Testo(v.Tipo)});
    riga(8, 8.0,
         {V::Colonna(5), V::Testo(QStringLiteral("b) Altezza (H):")), V::Colonna(21), V::Testo(metri(v.H)),
          V::Colonna(31), V::Testo(QStringLiteral("c) Lunghezza (L):")), V::Colonna(49), V::Testo(metri(v.L)),
          V::Colonna(60), V::Testo(QStringLiteral("d) Larghezza (W):")), V::Colonna(78),
          V::Testo(metri(v.W))});
    riga(9, 9.0,
         {V::Colonna(5), V::Testo(QStringLiteral("e) Posta nel comune di")), V::Colonna(28),
          V::Testo(NomeLeggibile(v.Comune))});
    riga(10, 9.5,
         {V::Colonna(8), V::Testo(QStringLiteral("della provincia di ") + NomeLeggibile(v.Provincia) +
                                  QStringLiteral(" (") + NomeLeggibile(v.Stato) + QStringLiteral(")"))});
    riga(11, 10.5,
         {V::Colonna(5),
          V::Testo(QStringLiteral("f) Posizione orografica della struttura e rispetto alle altre:"))});
    if (const auto d = DicituraDellaPosizione(v.CoeffPosizione)) {
        riga(12, std::nullopt, {V::Colonna(69), V::Testo(d->prima)});
        riga(13, 11.0, {V::Colonna(8), V::Testo(d->seconda)});
    }
    riga(14, 12.0,
         {V::Colonna(5), V::Testo(QStringLiteral("g) Rischio d'incendio:")), V::Colonna(28),
          V::Testo(v.RischioIncendio)});

    f.grassetto = true;
    riga(15, 13.0,
         {V::Colonna(5), V::Testo(QStringLiteral("Valore di Na     :")), V::Colonna(25),
          V::Testo(fulmini(v.Na))});
    riga(16, 14.0,
         {V::Colonna(5), V::Testo(QStringLiteral("Valutazione di Nd:")), V::Colonna(25),
          V::Testo(fulmini(v.Nd))});
    riga(17, 15.5,
         {V::Colonna(5),
          V::Testo(QStringLiteral(
              "N.B.: IL SOTTOSTANTE SUGGERIMENTO DEVE INTENDERSI COME VALUTAZIONE DI MASSIMA"))});
    // Rows 18 and 19, at 16,5 and 17 cm; a one-row verdict skips row 19.
    const Verdetto& verdetto = NonOccorreProtezione(v) ? VerdettoNessunaProtezione() : VerdettoAttenzione();
    const double verticali[] = {16.5, 17.0};
    for (qsizetype i = 0; i < verdetto.righe.size() && i < 2; ++i) {
        riga(18 + static_cast<int>(i), verticali[i], {V::Colonna(5), V::Testo(verdetto.righe[i])});
    }

    // What Nd was computed from, so that a reader can check it: in the blank
    // band between the verdict and the date. Under the metal exemption, or
    // without the figures, there is no computed Nd to show.
    if (v.Nd && !NdEsente(v) && v.Indice && v.CoeffPosizione) {
        const QString ng = TestoIndice(v);
        const QString ae = TestoDecimaliFissi(v.AreaEquivalente, 2);
        const QString cd = TestoGenerale(*v.CoeffPosizione);
        riga(21, 19.0, {V::Colonna(5), V::Testo(QStringLiteral("Dati di calcolo:"))});
        f.grassetto = false;
        riga(22, 20.0,
             {V::Colonna(5), V::Testo(QStringLiteral("Densità di fulmini al suolo (Ng):")), V::Colonna(40),
              V::Testo(ng + QStringLiteral(" fulmini/km² anno") + TestoFonte(v.Fonte))});
        riga(23, 20.5,
             {V::Colonna(5), V::Testo(QStringLiteral("Area equivalente (Ae):")), V::Colonna(40),
              V::Testo(ae + QStringLiteral(" m²"))});
        riga(24, 21.0,
             {V::Colonna(5), V::Testo(QStringLiteral("Coefficiente di posizione (Cd):")), V::Colonna(40),
              V::Testo(cd)});
        riga(25, 22.0,
             {V::Colonna(5), V::Testo(QStringLiteral("Nd = Ng × Ae × Cd × 10")),
              V::Apice(QStringLiteral("-6")),
              V::Testo(QStringLiteral(" = %1 × %2 × %3 × 10").arg(ng, ae, cd)),
              V::Apice(QStringLiteral("-6")), V::Testo(QStringLiteral(" = ") + fulmini(v.Nd))});
        // Where the archive says the density comes from, below the figures.
        if (!v.FonteDensita.isEmpty()) {
            riga(28, 22.5,
                 {V::Colonna(5), V::Testo(QStringLiteral("Fonte della densità: ") + v.FonteDensita)});
        }
    } else if (NdEsente(v) && !v.CondizioneEsenzione.isEmpty()) {
        // The exemption's figures are those of the results screen; the page
        // says which condition the technician claimed for them.
        riga(21, 19.0, {V::Colonna(5), V::Testo(QStringLiteral("Dati di calcolo:"))});
        f.grassetto = false;
        riga(26, 20.0,
             {V::Colonna(5),
              V::Testo(QStringLiteral("Struttura metallica esente (Nd = 0, Na = 0,1) per la condizione:"))});
        riga(27, 20.5, {V::Colonna(8), V::Testo(v.CondizioneEsenzione)});
    }

    f.grassetto = false;
    riga(20, 24.0, {V::Colonna(5), V::Testo(QStringLiteral("Data:")), V::Colonna(11), V::Testo(dataBreve)});
    // The label and value rows as tables of an editable document: the
    // client's, the structure's (the position wording goes on in the cell of
    // row 11), the two frequencies and the figures behind Nd.
    for (RigaStampa& r : p.righe) {
        const int n = r.numero;
        r.tabella = (n == 4 || n == 5)     ? 1
                    : (n >= 7 && n <= 14)  ? 2
                    : (n == 15 || n == 16) ? 3
                    : (n >= 22 && n <= 24) ? 4
                                           : 0;
        r.continua = n == 12 || n == 13;
    }
    // R1, when it was computed in this run, on sheets of its own.
    p.seguenti = FogliR1(v, QDate::fromString(dataBreve, QStringLiteral("dd/MM/yyyy")));
    // A 2024 assessment opens with its conclusion; this page follows it,
    // marked as indicative on a line above its content, then the 2024 sheets.
    if (QList<RigaStampa> conclusione = PaginaConclusione(v); !conclusione.isEmpty()) {
        QList<RigaStampa> vecchia = std::move(p.righe);
        // Second, so the title still starts the empty page at 1,5 cm and the
        // line, one line below 0,4 cm, stands above it; the rows after it
        // move down one line from their positions, as they do after the title.
        vecchia.insert(1, RigaStampa{29,
                                     CarattereStampa{kCourier, 9, true, false},
                                     0.4,
                                     {V::Colonna(5), V::Testo(RigaProceduraIndicativa())}});
        p.righe = std::move(conclusione);
        p.seguenti = {std::move(vecchia)};
        p.seguenti.append(FogliRischio(v));
    }
    return p;
}
