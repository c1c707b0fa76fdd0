#include "core/CalcoloRischio.h"
#include "core/ControlliRischio.h"
#include "tests/kit/EsempiRischio.h"
#include "tests/kit/Esiti.h"

#include <QTest>

#include <functional>

// The refusals of a risk input: each names the key path counted from 0, the
// value found and the values allowed.

using Modifica = std::function<void(IngressiRischio&)>;
Q_DECLARE_METATYPE(Modifica)

class tst_ControlliRischio final : public QObject
{
    Q_OBJECT

private slots:
    void EsempiAccettati();
    void Rifiuti_data();
    void Rifiuti();
};

void tst_ControlliRischio::EsempiAccettati()
{
    for (bool protetto : {false, true}) {
        QCOMPARE(Fallimento(ControllaIngressiRischio(CasaAllegatoF(protetto))), QString());
        QCOMPARE(Fallimento(ControllaIngressiRischio(UfficioAllegatoF(protetto))), QString());
        QCOMPARE(Fallimento(ControllaIngressiRischio(OspedaleAllegatoF(protetto))), QString());
    }
}

void tst_ControlliRischio::Rifiuti_data()
{
    QTest::addColumn<Modifica>("modifica");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("rf fuori tabella")
        << Modifica([](IngressiRischio& i) { i.zone[0].rf = 0.3; })
        << QStringLiteral("zone[0].rf: il valore 0.3 non è ammesso; valori ammessi: "
                          "1, 0.1, 0.001, 0.01, 0 (tabella B.6).");
    QTest::newRow("CI del 2010")
        << Modifica([](IngressiRischio& i) { i.linee[1].tratte[0].CI = 0.5; })
        << QStringLiteral("linee[1].tratte[0].CI: il valore 0.5 non è ammesso; valori ammessi: 1, 0.3, 0.01 "
                          "(tabella A.2).");
    QTest::newRow("Pam non prodotto")
        << Modifica([](IngressiRischio& i) { i.zone[0].Pam = 0.5; })
        << QStringLiteral(
               "zone[0].Pam: il valore 0.5 non è ammesso; valori ammessi: 1, 0.1, 0.01, 0.001, 0, o "
               "un prodotto di questi valori (tabella B.1).");
    QTest::newRow("PSPD migliore del 2010")
        << Modifica([](IngressiRischio& i) { i.zone[0].impianti[1].PSPD = 0.005; })
        << QStringLiteral("zone[0].impianti[1].PSPD: il valore 0.005 non è ammesso; valori ammessi: 1, 0.05, "
                          "0.02, 0.01, 0.002 (tabella B.7).");
    QTest::newRow("PLPS") << Modifica([](IngressiRischio& i) { i.struttura.PLPS = 0.5; })
                          << QStringLiteral(
                                 "struttura.PLPS: il valore 0.5 non è ammesso; valori ammessi: 1, 0.2, "
                                 "0.1, 0.05, 0.02, 0.01, 0.001 (tabella B.3).");
    QTest::newRow("tz oltre l'anno") << Modifica([](IngressiRischio& i) { i.zone[0].tz = 9000; })
                                     << QStringLiteral(
                                            "zone[0].tz: il valore 9000 non è ammesso; valori ammessi: "
                                            "da 0 a 8760.");
    QTest::newRow("lunghezza negativa")
        << Modifica([](IngressiRischio& i) { i.linee[0].tratte[0].LL = -1; })
        << QStringLiteral("linee[0].tratte[0].LL: il valore -1 non è ammesso; valori ammessi: da 0.");
    QTest::newRow("altezza zero") << Modifica([](IngressiRischio& i) { i.struttura.H = 0; })
                                  << QStringLiteral("struttura.H: il valore 0 non è ammesso; valori ammessi: "
                                                    "oltre 0.");
    QTest::newRow("UW zero") << Modifica([](IngressiRischio& i) { i.zone[0].impianti[0].UW = 0; })
                             << QStringLiteral("zone[0].impianti[0].UW: il valore 0 non è ammesso; valori "
                                               "ammessi: oltre 0.");
    QTest::newRow("PO") << Modifica([](IngressiRischio& i) { i.zone[0].PO = 0.5; })
                        << QStringLiteral("zone[0].PO: il valore 0.5 non è ammesso; valori ammessi: 0, 1.");
    QTest::newRow("coppia CLD CLI")
        << Modifica([](IngressiRischio& i) { i.linee[0].CLI = 0.5; })
        << QStringLiteral(
               "linee[0].CLD, linee[0].CLI: la coppia 1/0.5 non è ammessa; coppie ammesse (CLD/CLI): "
               "1/1, 1/0.2, 1/0.3, 1/0.1, 1/0, 0/0 (tabella B.9).");
    QTest::newRow("NG e NSG") << Modifica([](IngressiRischio& i) { i.struttura.NSG = 8; })
                              << QStringLiteral("struttura: serve uno solo fra NG e NSG.");
    QTest::newRow("né NG né NSG") << Modifica([](IngressiRischio& i) { i.struttura.NG.reset(); })
                                  << QStringLiteral("struttura: serve uno solo fra NG e NSG.");
    QTest::newRow("linea due volte") << Modifica([](IngressiRischio& i) {
        i.linee[1].nome = QStringLiteral("Energia");
    }) << QStringLiteral("linee[1].nome: il nome «Energia» è già usato da un'altra linea.");
    QTest::newRow("zona due volte") << Modifica([](IngressiRischio& i) {
        i.zone.push_back(i.zone[0]);
    }) << QStringLiteral("zone[1].nome: il nome «Z2» è già usato da un'altra zona.");
    QTest::newRow("nessuna zona") << Modifica([](IngressiRischio& i) {
        i.zone.clear();
    }) << QStringLiteral("zone: la struttura non ha alcuna zona; ne serve almeno una.");
    QTest::newRow("nessuna tratta") << Modifica([](IngressiRischio& i) {
        i.linee[0].tratte.clear();
    }) << QStringLiteral("linee[0].tratte: la linea non ha alcuna tratta; ne serve almeno una.");
    QTest::newRow("zona con linea inesistente")
        << Modifica([](IngressiRischio& i) { i.zone[0].linee = QStringList{QStringLiteral("Gas")}; })
        << QStringLiteral("zone[0].linee[0]: la linea «Gas» non esiste; linee della struttura: Energia, "
                          "Telecomunicazioni.");
    QTest::newRow("impianto su linea inesistente")
        << Modifica([](IngressiRischio& i) { i.zone[0].impianti[1].linea = QStringLiteral("Dati"); })
        << QStringLiteral(
               "zone[0].impianti[1].linea: la linea «Dati» non esiste; linee della struttura: Energia, "
               "Telecomunicazioni.");
    QTest::newRow("impianto su linea che non serve la zona")
        << Modifica([](IngressiRischio& i) { i.zone[0].linee = QStringList{QStringLiteral("Energia")}; })
        << QStringLiteral(
               "zone[0].impianti[1].linea: la linea «Telecomunicazioni» non serve la zona «Z2»; linee "
               "che la servono: Energia.");
    QTest::newRow("edizione 2010") << Modifica([](IngressiRischio& i) { i.edizione = Edizione::Iec2010; })
                                   << QStringLiteral(
                                          "edizione: il calcolo per zone vale per CEI EN IEC 62305-2 "
                                          "(IEC 62305-2:2024); valore ammesso: \"2024\".");
    QTest::newRow("latitudine")
        << Modifica([](IngressiRischio& i) { i.struttura.fonte_densita.lat = 91; })
        << QStringLiteral(
               "struttura.fonte_densita.lat: il valore 91 non è ammesso; valori ammessi: da -90 a 90.");
    QTest::newRow("perdita oltre 1") << Modifica([](IngressiRischio& i) { i.zone[0].LF1 = 2; })
                                     << QStringLiteral(
                                            "zone[0].LF1: il valore 2 non è ammesso; valori ammessi: da "
                                            "0 a 1.");
}

void tst_ControlliRischio::Rifiuti()
{
    QFETCH(Modifica, modifica);
    IngressiRischio ingressi = CasaAllegatoF(false);
    modifica(ingressi);
    QTEST(Fallimento(ControllaIngressiRischio(ingressi)), "messaggio");
    // The whole computation refuses with the same sentence.
    QTEST(Fallimento(CalcolaRischio(ingressi)), "messaggio");
}

QTEST_APPLESS_MAIN(tst_ControlliRischio)
#include "tst_ControlliRischio.moc"
