// Step 3 from an archive: what each lookup means for the record and for the
// user, the same for the location screen and the batch.
#include "core/Calcolo.h"
#include "core/PassoComune.h"

#include <QTest>

// Runs PassoComune over a table of lookup outcomes and checks both the notice it returns and what
// it leaves in the Valutazione. passo_data supplies the rows, and Qt Test calls passo once for
// each. Every run builds a fresh record with area and position, gives it an earlier municipality,
// ROMA with 7,5, and only then applies the step under test. Without that earlier pass, a value
// kept after a refusal would look the same as one never set. The metatype declarations let these
// types travel through the table's columns.
Q_DECLARE_METATYPE(Esito<DensitaArchiviata>)
Q_DECLARE_METATYPE(AltraDensita)
Q_DECLARE_METATYPE(Icona)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// H 10, L 20, W 10, isolated (Cd 1): Ae = 20*10 + 6*10*(20+10) + 9*3,141592654*100
// = 200 + 1800 + 2827,4333886 = 4827,4333886 m².
Valutazione DopoIlPasso2()
{
    // Area and position both enter Nd (density * Ae * 1E-6 * Cd), so the Nd strings expected below
    // hold only for these dimensions and this position.
    Valutazione v;
    CalcolaAreaEquivalente(v, u"10", u"20", u"10");
    ImpostaPosizione(v, Posizione::Option3);
    return v;
}

// An earlier municipality's density, to see whether a refusal leaves it.
constexpr double kPrecedente = 7.5;

} // namespace

class tst_PassoComune final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the table with its test by the _data suffix, so the two slots must be renamed
    // together.
    void passo_data();
    void passo();
};

// Values streamed into a row are matched to the columns by position and type, so a new column
// needs a value at the same place in every row.
void tst_PassoComune::passo_data()
{
    QTest::addColumn<Esito<DensitaArchiviata>>("letta");
    // Decides only how a refusal's message ends: with "Comune non in archivio" or with the INDICE
    // column.
    QTest::addColumn<AltraDensita>("altra");
    QTest::addColumn<bool>("accettato");
    QTest::addColumn<Icona>("icona");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("testo");
    // The density the record must hold afterwards: the one found, none when it is missing or the
    // municipality is unknown, the earlier 7,5 when the lookup itself failed.
    QTest::addColumn<std::optional<double>>("indice");
    // Decimal comma and five decimals: 0,0120685835 gives "0,01207".
    QTest::addColumn<QString>("nd");

    using S = DensitaArchiviata::Stato;
    // Nd = 2,5 * 4827,4333886 * 1E-6 * 1 = 0,0120685835 -> "0,01207".
    QTest::newRow("trovata") << Esito<DensitaArchiviata>(DensitaArchiviata{S::Trovata, 2.5})
                             << AltraDensita::ComuneNonInArchivio << true << Icona::Informazione
                             << "Selezione corretta"
                             << "Per il comune SCANNO si hanno 2,5 fulmini all'anno al km²."
                             << std::optional<double>(2.5) << "0,01207";
    // The user's value over the list: the record says so.
    QTest::newRow("trovata fra le densità dell'utente")
        << Esito<DensitaArchiviata>(
               DensitaArchiviata{S::Trovata, 2.5, QStringLiteral("cert. 7"), FonteIndice::ArchivioUtente})
        << AltraDensita::ComuneNonInArchivio << true << Icona::Informazione << "Selezione corretta"
        << "Per il comune SCANNO si hanno 2,5 fulmini all'anno al km²." << std::optional<double>(2.5)
        << "0,01207";
    // 0,1 * 4827,4333886 * 1E-6 = 0,00048274 -> "0,00048".
    QTest::newRow("trovata piccola, nella serie")
        << Esito<DensitaArchiviata>(DensitaArchiviata{S::Trovata, 0.1}) << AltraDensita::ColonnaIndice << true
        << Icona::Informazione << "Selezione corretta"
        << "Per il comune SCANNO si hanno 0,1 fulmini all'anno al km²." << std::optional<double>(0.1)
        << "0,00048";
    // The municipality is listed but has no density. The empty optional means the refusal clears
    // the earlier 7,5, although ROMA and its source remain.
    QTest::newRow("mancante")
        << Esito<DensitaArchiviata>(DensitaArchiviata{S::Mancante}) << AltraDensita::ComuneNonInArchivio
        << false << Icona::Esclamazione << "Dato mancante"
        << "Selezionare il comune di appartenenza\nL'archivio non contiene la densità di "
           "fulmini a terra per questo comune: è possibile indicarla con \"Comune non in "
           "archivio\"."
        << std::optional<double>() << "";
    QTest::newRow("mancante, nella serie")
        << Esito<DensitaArchiviata>(DensitaArchiviata{S::Mancante}) << AltraDensita::ColonnaIndice << false
        << Icona::Esclamazione << "Dato mancante"
        << "Selezionare il comune di appartenenza\nL'archivio non contiene la densità di fulmini a terra per "
           "questo comune: è possibile indicarla nella colonna INDICE."
        << std::optional<double>() << "";
    // Unlike a missing density, an unknown municipality is named in the message.
    QTest::newRow("non trovato") << Esito<DensitaArchiviata>(DensitaArchiviata{S::NonTrovato})
                                 << AltraDensita::ComuneNonInArchivio << false << Icona::Esclamazione
                                 << "Dato mancante"
                                 << "Selezionare il comune di appartenenza\nIl comune SCANNO non è presente "
                                    "nell'archivio: è possibile indicarlo con \"Comune non in archivio\"."
                                 << std::optional<double>() << "";
    // The stored caret is read as an apostrophe in the message.
    QTest::newRow("non trovato, con apostrofo")
        << Esito<DensitaArchiviata>(DensitaArchiviata{S::NonTrovato}) << AltraDensita::ColonnaIndice << false
        << Icona::Esclamazione << "Dato mancante"
        << "Selezionare il comune di appartenenza\nIl comune SANT'ANNA non è presente nell'archivio: è "
           "possibile indicarlo nella colonna INDICE."
        << std::optional<double>() << "";
    QTest::newRow("non trovato, nella serie")
        << Esito<DensitaArchiviata>(DensitaArchiviata{S::NonTrovato}) << AltraDensita::ColonnaIndice << false
        << Icona::Esclamazione << "Dato mancante"
        << "Selezionare il comune di appartenenza\nIl comune SCANNO non è presente nell'archivio: è "
           "possibile "
           "indicarlo nella colonna INDICE."
        << std::optional<double>() << "";
    // The lookup itself failed: its message as it is, the record untouched.
    QTest::newRow("lettura fallita")
        << Esito<DensitaArchiviata>(
               Fallito(Errore{"La densità di fulmini del comune \"SCANNO\" nell'archivio non è un "
                              "numero valido (\"abc\")."}))
        << AltraDensita::ComuneNonInArchivio << false << Icona::Stop << "Errore"
        << "La densità di fulmini del comune \"SCANNO\" nell'archivio non è un numero valido (\"abc\")."
        << std::optional<double>(kPrecedente) << "0,03621";
}

void tst_PassoComune::passo()
{
    QFETCH(Esito<DensitaArchiviata>, letta);
    QFETCH(AltraDensita, altra);
    QFETCH(bool, accettato);
    QFETCH(Icona, icona);
    QFETCH(QString, titolo);
    QFETCH(QString, testo);
    QFETCH(std::optional<double>, indice);
    QFETCH(QString, nd);

    // An earlier pass through step 3 with 7,5 from the user's archive:
    // Nd = 7,5 * 4827,4333886 * 1E-6 = 0,0362058 -> "0,03621".
    Valutazione v = DopoIlPasso2();
    ImpostaComune(v, {"ITALIA", "ROMA", "ROMA"}, kPrecedente, FonteIndice::ArchivioUtente);
    // Confirms the starting state first: QCOMPARE leaves the function on failure, so the later
    // checks never run on a wrong seed.
    QCOMPARE(v.Nd, std::optional<QString>("0,03621"));

    // The row's name selects the input: renaming the apostrophe row without that word would make
    // it test SCANNO.
    const QString comune = QString::fromLatin1(QTest::currentDataTag()).contains("apostrofo")
                               ? QStringLiteral("SANT^ANNA")
                               : QStringLiteral("SCANNO");
    // The province carries a caret in every row. Accepted rows expect it back unchanged, so the
    // caret becomes an apostrophe in the message, not in the record.
    const Luogo luogo{"ITALIA", "L^AQUILA", comune};
    const Esito<Conferma, Avviso> passo = PassoComune(v, luogo, letta, altra);
    // Must precede the next line, which reads either the confirmation or the error according to
    // the expected outcome.
    QCOMPARE(passo.Riuscito(), accettato);
    const Avviso& avviso = accettato ? passo->Messaggio() : passo.ErroreAvuto();
    QCOMPARE(avviso.icona, icona);
    QCOMPARE(avviso.titolo, titolo);
    QCOMPARE(avviso.testo, testo);
    // Compared for refusals too, since they differ here: cleared or kept.
    QCOMPARE(v.Indice, indice);
    if (accettato) {
        QCOMPARE(v.Nd, std::optional<QString>(nd));
        // letta is dereferenced only in this branch, because the failed lookup's row holds an
        // error and no value.
        QCOMPARE(v.Fonte, std::optional<FonteIndice>(letta->origine));
        QCOMPARE(v.FonteDensita, letta->fonte);
        QCOMPARE(v.Stato, QString("ITALIA"));
        QCOMPARE(v.Provincia, QString("L^AQUILA"));
        QCOMPARE(v.Comune, comune);
    } else {
        // Refused: the location and its source stay the earlier ones, for the
        // screen goes no further.
        QCOMPARE(v.Comune, QString("ROMA"));
        QCOMPARE(v.Fonte, std::optional<FonteIndice>(FonteIndice::ArchivioUtente));
    }
}

// No application object is created, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(tst_PassoComune)
#include "tst_PassoComune.moc"
