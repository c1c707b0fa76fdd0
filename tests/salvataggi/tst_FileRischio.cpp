#include "salvataggi/FileRischio.h"
#include "salvataggi/FileValutazione.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>

namespace {

// The house of the standard's example F.2, as a whole assessment file.
QByteArray FileCasa()
{
    QFile f(QStringLiteral(FOLGO_CASA_F2));
    if (!f.open(QIODevice::ReadOnly)) {
        qFatal("fixture %s missing", FOLGO_CASA_F2);
    }
    return f.readAll();
}

QJsonObject RischioCasa()
{
    return QJsonDocument::fromJson(FileCasa()).object().value(QStringLiteral("rischio")).toObject();
}

// The house's "rischio" with one edit at a path of keys and array indices
// ("zone/0/impianti/1/linea"): the value replaced, or removed when undefined.
QJsonObject Modificato(const QString& percorso, const QJsonValue& valore)
{
    const QStringList parti = percorso.split(u'/');
    std::function<QJsonValue(const QJsonValue&, qsizetype)> imposta = [&](const QJsonValue& nodo,
                                                                          qsizetype i) {
        bool indice = false;
        const int n = parti[i].toInt(&indice);
        const bool ultimo = i == parti.size() - 1;
        if (indice) {
            QJsonArray a = nodo.toArray();
            a[n] = ultimo ? valore : imposta(a.at(n), i + 1);
            return QJsonValue(a);
        }
        QJsonObject o = nodo.toObject();
        if (ultimo && valore.isUndefined()) {
            o.remove(parti[i]);
        } else {
            o.insert(parti[i], ultimo ? valore : imposta(o.value(parti[i]), i + 1));
        }
        return QJsonValue(o);
    };
    return imposta(RischioCasa(), 0).toObject();
}

QString Fallimento(const Esito<IngressiRischio>& e)
{
    return e ? QString() : e.Motivo();
}

} // namespace

class tst_FileRischio final : public QObject
{
    Q_OBJECT

private slots:
    void CasaLetta();
    void AndataERitorno_data();
    void AndataERitorno();
    void Rifiuti_data();
    void Rifiuti();
};

void tst_FileRischio::CasaLetta()
{
    const Esito<IngressiRischio> letto = RischioDaJson(RischioCasa());
    QCOMPARE(Fallimento(letto), QString());
    const IngressiRischio& r = *letto;
    QCOMPARE(r.edizione, Edizione::Iec2024);
    QCOMPARE(r.struttura.L, 20.0);
    QCOMPARE(r.struttura.NG, std::optional(4.0));
    QVERIFY(!r.struttura.NSG);
    // Left out of the file: the documented defaults.
    QCOMPARE(r.struttura.PTWS, 1.0);
    QCOMPARE(r.struttura.KS1, 1.0);
    QCOMPARE(r.struttura.RT, 1e-5);
    QCOMPARE(r.struttura.oltre_LPL_I, false);
    QCOMPARE(r.linee.size(), std::size_t(2));
    QCOMPARE(r.linee[1].nome, QStringLiteral("telecomunicazioni"));
    QCOMPARE(r.linee[1].tratte.at(0).LL, 800.0);
    QCOMPARE(r.linee[0].schermo, SchermoCollegato::Nessuno);
    QVERIFY(!r.linee[0].UW && !r.linee[0].PEB && !r.linee[0].adiacente);
    QCOMPARE(r.zone.size(), std::size_t(1));
    const ZonaRischio& z = r.zone[0];
    QCOMPARE(z.tz, 4380.0);
    QCOMPARE(z.rf, 1e-3);
    QCOMPARE(z.classe, ClassePerdita::Bassa);
    QVERIFY(z.critici && !z.vita && !z.linee && !z.FT && !z.LF1);
    QCOMPARE(z.impianti.size(), std::size_t(2));
    QCOMPARE(z.impianti[1].linea, std::optional(QStringLiteral("telecomunicazioni")));
    QCOMPARE(z.impianti[1].UW, 1.5);
    QCOMPARE(z.impianti[0].KS3, 0.2);
}

void tst_FileRischio::AndataERitorno_data()
{
    QTest::addColumn<QJsonObject>("rischio");
    QTest::newRow("casa F.2") << RischioCasa();
    QJsonObject fonte{{QStringLiteral("riferimento"), QStringLiteral("Certificato n. 12/2026")},
                      {QStringLiteral("data"), QStringLiteral("2026-05-04")},
                      {QStringLiteral("lat"), 42.35},
                      {QStringLiteral("lon"), 13.4}};
    QJsonObject struttura = RischioCasa().value(QStringLiteral("struttura")).toObject();
    struttura.remove(QStringLiteral("NG"));
    struttura.insert(QStringLiteral("NSG"), 8.5);
    struttura.insert(QStringLiteral("fonte_densita"), fonte);
    struttura.insert(QStringLiteral("oltre_LPL_I"), true);
    struttura.insert(QStringLiteral("PTWS"), 0.5);
    QJsonObject conTutto = Modificato(QStringLiteral("zone/0/impianti/0/PSPD"), 0.002);
    conTutto.insert(QStringLiteral("struttura"), struttura);
    QTest::newRow("NSG, fonte, migliore di LPL I") << conTutto;
    QJsonObject linea = Modificato(QStringLiteral("linee/0/schermo"), QStringLiteral("<=1"));
    QJsonArray linee = linea.value(QStringLiteral("linee")).toArray();
    QJsonObject prima = linee.at(0).toObject();
    prima.insert(QStringLiteral("UW"), 4);
    prima.insert(QStringLiteral("PEB"), 0.02);
    prima.insert(QStringLiteral("adiacente"), QJsonObject{{QStringLiteral("L"), 10},
                                                          {QStringLiteral("W"), 8},
                                                          {QStringLiteral("H"), 0},
                                                          {QStringLiteral("CDJ"), 0.5}});
    prima.insert(QStringLiteral("tratte"),
                 QJsonArray{QJsonObject{{"LL", 1000}, {"CI", 0.3}, {"CE", 0.5}, {"CT", 0.2}},
                            QJsonObject{{"LL", 50.5}, {"CI", 0.01}, {"CE", 0.01}, {"CT", 1}}});
    linee[0] = prima;
    linea.insert(QStringLiteral("linee"), linee);
    QTest::newRow("linea schermata, due tratte, adiacente") << linea;
    QJsonObject zona = Modificato(QStringLiteral("zone/0/linee"), QJsonArray{QStringLiteral("energia")});
    zona = [&] {
        QJsonArray zone = zona.value(QStringLiteral("zone")).toArray();
        QJsonObject z = zone.at(0).toObject();
        QJsonArray impianti = z.value(QStringLiteral("impianti")).toArray();
        QJsonObject senzaLinea = impianti.at(1).toObject();
        senzaLinea.insert(QStringLiteral("linea"), QJsonValue::Null);
        senzaLinea.insert(QStringLiteral("schermato"), true);
        impianti[1] = senzaLinea;
        z.insert(QStringLiteral("impianti"), impianti);
        // Table B.1's rows multiply: notices and insulation, 0,1 x 0,01.
        z.insert(QStringLiteral("Pam"), 0.001);
        z.insert(QStringLiteral("classe"), QStringLiteral("molto alta"));
        for (const char* perdita : {"LT", "LD", "LF1", "LF2", "LO1", "LO2"}) {
            z.insert(QLatin1String(perdita), 0.005);
        }
        z.insert(QStringLiteral("FT"), 0.05);
        z.insert(QStringLiteral("esplosione"), true);
        QJsonObject fuori{{"nome", "ingresso"},
                          {"esterna", true},
                          {"tz", 0},
                          {"rt", 1e-3},
                          {"Pam", 0},
                          {"PO", 1},
                          {"rf", 0},
                          {"rp", 0.2},
                          {"esplosione", false},
                          {"litio", true},
                          {"classe", "normale"},
                          {"vita", false},
                          {"critici", false},
                          {"impianti", QJsonArray()},
                          {"te", 0}};
        zone[0] = z;
        zone.append(fuori);
        QJsonObject o = zona;
        o.insert(QStringLiteral("zone"), zone);
        return o;
    }();
    QTest::newRow("due zone, perdite date, impianto senza linea") << zona;
}

void tst_FileRischio::AndataERitorno()
{
    QFETCH(QJsonObject, rischio);
    const Esito<IngressiRischio> letto = RischioDaJson(rischio);
    QCOMPARE(Fallimento(letto), QString());
    const QJsonObject scritto = RischioInJson(*letto);
    // Written, every key is there, the defaults included.
    QVERIFY(scritto.value(QStringLiteral("struttura")).toObject().contains(QStringLiteral("KS1")));
    QVERIFY(scritto.value(QStringLiteral("zone")).toArray().at(0).toObject().contains(QStringLiteral("te")));
    const Esito<IngressiRischio> riletto = RischioDaJson(scritto);
    QCOMPARE(Fallimento(riletto), QString());
    QVERIFY(*riletto == *letto);
    // Each key the file gave comes back with its value.
    std::function<void(const QJsonValue&, const QJsonValue&, const QString&)> confronta =
        [&](const QJsonValue& dato, const QJsonValue& reso, const QString& dove) {
            if (dato.isObject()) {
                const QJsonObject o = dato.toObject();
                for (auto it = o.begin(); it != o.end(); ++it) {
                    confronta(it.value(), reso.toObject().value(it.key()), dove + u'.' + it.key());
                }
            } else if (dato.isArray()) {
                QCOMPARE(reso.toArray().size(), dato.toArray().size());
                for (qsizetype i = 0; i < dato.toArray().size(); ++i) {
                    confronta(dato.toArray().at(i), reso.toArray().at(i),
                              dove + QStringLiteral("[%1]").arg(i));
                }
            } else {
                QVERIFY2(dato == reso, qPrintable(dove));
            }
        };
    confronta(rischio, scritto, QStringLiteral("rischio"));
}

void tst_FileRischio::Rifiuti_data()
{
    QTest::addColumn<QJsonObject>("rischio");
    QTest::addColumn<QString>("messaggio");
    const auto riga = [](const char* nome, const QString& percorso, const QJsonValue& valore,
                         const char* testo) {
        QTest::newRow(nome) << Modificato(percorso, valore) << QString::fromUtf8(testo);
    };
    const QJsonValue via(QJsonValue::Undefined);

    // The values are checked by the engine's own checks, their path counted
    // from the "rischio" object: one row of each kind.
    riga("rf fuori tabella", "zone/0/rf", 0.3,
         "il campo rischio.zone[0].rf: il valore 0.3 non è ammesso; valori ammessi: 1, 0.1, 0.001, 0.01, 0 "
         "(tabella B.6)");
    riga("CI del 2010", "linee/1/tratte/0/CI", 0.5,
         "il campo rischio.linee[1].tratte[0].CI: il valore 0.5 non è ammesso; valori ammessi: 1, 0.3, 0.01 "
         "(tabella A.2)");
    riga(
        "CDJ fuori tabella", "linee/0/adiacente", QJsonObject{{"L", 10}, {"W", 10}, {"H", 5}, {"CDJ", 3}},
        "il campo rischio.linee[0].adiacente.CDJ: il valore 3 non è ammesso; valori ammessi: 0.25, 0.5, 1, 2 "
        "(tabella A.1)");
    riga("Pam non prodotto", "zone/0/Pam", 0.3,
         "il campo rischio.zone[0].Pam: il valore 0.3 non è ammesso; valori ammessi: 1, 0.1, 0.01, 0.001, 0, "
         "o "
         "un prodotto di questi valori (tabella B.1)");
    riga(
        "CLD e CLI di due righe", "linee/0/CLD", 0,
        "il campo rischio.linee[0].CLD, linee[0].CLI: la coppia 0/1 non è ammessa; coppie ammesse (CLD/CLI): "
        "1/1, 1/0.2, 1/0.3, 1/0.1, 1/0, 0/0 (tabella B.9)");
    riga("linea di nome ripetuto", "linee/1/nome", QStringLiteral("energia"),
         "il campo rischio.linee[1].nome: il nome «energia» è già usato da un'altra linea");
    riga("zona servita da una linea inesistente", "zone/0/linee", QJsonArray{"gas"},
         "il campo rischio.zone[0].linee[0]: la linea «gas» non esiste; linee della struttura: energia, "
         "telecomunicazioni");
    riga("impianto su una linea che non serve la zona", "zone/0/linee", QJsonArray{"energia"},
         "il campo rischio.zone[0].impianti[1].linea: la linea «telecomunicazioni» non serve la zona «Z2 "
         "interno»; linee che la servono: energia");
    riga("tz oltre l'anno", "zone/0/tz", 8761,
         "il campo rischio.zone[0].tz: il valore 8761 non è ammesso; valori ammessi: da 0 a 8760");
    riga("lunghezza negativa", "linee/1/tratte/0/LL", -5,
         "il campo rischio.linee[1].tratte[0].LL: il valore -5 non è ammesso; valori ammessi: da 0");
    riga("NG e NSG insieme", "struttura/NSG", 8, "il campo rischio.struttura: serve uno solo fra NG e NSG");

    // What the file reader itself refuses: a text that names no choice.
    riga("schermo sconosciuto", "linee/1/schermo", QStringLiteral("2-5"),
         "il campo rischio.linee[1].schermo vale \"2-5\": sono ammessi null, \"5-20\", \"1-5\", \"<=1\" "
         "(Ω/km, "
         "Tabella B.11)");
    riga("classe sconosciuta", "zone/0/classe", QStringLiteral("media"),
         "il campo rischio.zone[0].classe vale \"media\": sono ammessi \"bassa\", \"normale\", \"alta\", "
         "\"molto alta\" (Tabella C.2)");
    riga("edizione 2010", "edizione", QStringLiteral("2010"),
         "il campo rischio.edizione vale \"2010\": è ammesso \"2024\" (il rischio R1 dell'edizione 2010 sta "
         "nel "
         "campo r1)");

    // A missing key.
    riga("senza tz", "zone/0/tz", via, "manca il campo rischio.zone[0].tz");
    riga("senza struttura", "struttura", via, "manca il campo rischio.struttura");
    riga("senza rf", "zone/0/rf", via, "manca il campo rischio.zone[0].rf");
    riga("senza UW dell'impianto", "zone/0/impianti/1/UW", via,
         "manca il campo rischio.zone[0].impianti[1].UW");
    riga("senza impianti", "zone/0/impianti", via, "manca il campo rischio.zone[0].impianti");
    riga("senza LL", "linee/0/tratte/0/LL", via, "manca il campo rischio.linee[0].tratte[0].LL");
    riga("senza NG né NSG", "struttura/NG", via, "il campo rischio.struttura: serve uno solo fra NG e NSG");
    // A key nobody reads: a misspelt factor would silently keep its default.
    riga("chiave sconosciuta", "zone/0/LF", 0.02,
         "il campo rischio.zone[0].LF non è previsto: in rischio.zone[0] sono previsti nome, esterna, tz, "
         "te, rt, "
         "Pam, PO, rf, rp, esplosione, litio, classe, LT, LD, LF1, LF2, LO1, LO2, vita, critici, linee, FT, "
         "impianti");

    // A wrong type.
    riga("L come testo", "struttura/L", QStringLiteral("15"),
         "il campo rischio.struttura.L vale \"15\": deve essere un numero");
    riga("esterna come numero", "zone/0/esterna", 0,
         "il campo rischio.zone[0].esterna vale 0: deve essere true o false");
    riga("tratte come oggetto", "linee/0/tratte", QJsonObject{},
         "il campo rischio.linee[0].tratte vale {...}: deve essere un elenco [...]");
    riga("zona come testo", "zone/0", QStringLiteral("Z2"),
         "il campo rischio.zone[0] vale \"Z2\": deve essere un oggetto {...}");
    riga("linee di zona come testo", "zone/0/linee", QStringLiteral("energia"),
         "il campo rischio.zone[0].linee vale \"energia\": deve essere null o un elenco di nomi di linee "
         "[...]");
    riga("PSPD null", "zone/0/impianti/0/PSPD", QJsonValue::Null,
         "il campo rischio.zone[0].impianti[0].PSPD vale null: deve essere un numero");

    riga("linee di zona con un numero", "zone/0/linee", QJsonArray{"energia", 2},
         "il campo rischio.zone[0].linee[1] vale 2: deve essere il nome di una linea");
    riga("impianto su una linea di nome numero", "zone/0/impianti/0/linea", 1,
         "il campo rischio.zone[0].impianti[0].linea vale 1: deve essere null o il nome di una linea");
}

void tst_FileRischio::Rifiuti()
{
    QFETCH(QJsonObject, rischio);
    QFETCH(QString, messaggio);
    QCOMPARE(Fallimento(RischioDaJson(rischio)), messaggio);
    // In a whole file the same words, as the file's refusal.
    QJsonObject file = QJsonDocument::fromJson(FileCasa()).object();
    file.insert(QStringLiteral("rischio"), rischio);
    const auto letto = LeggiFileValutazione(QJsonDocument(file).toJson());
    QCOMPARE(letto ? QString() : letto.Motivo(), messaggio);
}

QTEST_GUILESS_MAIN(tst_FileRischio)
#include "tst_FileRischio.moc"
