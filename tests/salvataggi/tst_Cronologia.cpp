#include "salvataggi/Cronologia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The history keeps the newest kMassimoCronologia entries by the date it
// lists them by, and never loses the one it has just kept.
class tst_Cronologia final : public QObject
{
    Q_OBJECT

private slots:
    void piena_data();
    void piena();
};

namespace {

FileValutazione Voce(const QDateTime& data, const QString& cliente)
{
    FileValutazione f;
    Immissioni& im = f.immissioni;
    im.h = QStringLiteral("10");
    im.l = QStringLiteral("12,5");
    im.w = QStringLiteral("8");
    im.posizione = QStringLiteral("2");
    im.stato = QStringLiteral("ITALIA");
    im.regione = QStringLiteral("ABRUZZO");
    im.provincia = QStringLiteral("L^AQUILA");
    im.comune = QStringLiteral("L^AQUILA");
    im.tipo = QStringLiteral("Scuole");
    im.rischio = QStringLiteral("Ordinario");
    im.cliente = cliente;
    f.programma = QStringLiteral("Folgo10 1.0.0");
    f.data = data;
    return f;
}

bool Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

} // namespace

void tst_Cronologia::piena_data()
{
    QTest::addColumn<QString>("caso");
    // A clock once ahead: 500 entries dated (and so named) after today.
    QTest::newRow("500 voci datate nel futuro") << "futuro";
    // A folder copied from elsewhere: names that sort after today's, dates of the past.
    QTest::newRow("500 voci con nomi dopo quello di oggi") << "nomi";
}

void tst_Cronologia::piena()
{
    QFETCH(QString, caso);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString cartella = qui.filePath(QStringLiteral("valutazioni"));
    QVERIFY(QDir().mkpath(cartella));
    const QDateTime oggi = QDateTime::currentDateTimeUtc();
    // Entry i is i minutes after the base: entry 0 is the oldest of them.
    const QDateTime base = caso == "futuro" ? oggi.addYears(5) : oggi.addYears(-5);
    for (int i = 0; i < kMassimoCronologia; ++i) {
        const FileValutazione f = Voce(base.addSecs(60 * i), QStringLiteral("cliente %1").arg(i));
        const QString nome = caso == "futuro" ? f.data.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))
                                              : QStringLiteral("zz-%1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(Scrivi(QDir(cartella).filePath(nome + QLatin1String(kEstensioneValutazione)),
                       ComponiFileValutazione(f)));
    }

    const Esito<VoceConservata> nuova = ConservaNellaCronologia(cartella, Voce(oggi, QStringLiteral("oggi")));
    QVERIFY(nuova);
    QCOMPARE(nuova->avviso, QString());
    QVERIFY(QFileInfo::exists(nuova->percorso));
    const QList<VoceCronologia> voci = ElencaCronologia(cartella);
    QCOMPARE(voci.size(), kMassimoCronologia);
    QStringList clienti;
    for (const VoceCronologia& v : voci) {
        clienti << v.cliente;
    }
    QVERIFY(clienti.contains(QStringLiteral("oggi")));
    // The one that went is the oldest by date among the others, entry 0.
    QVERIFY(!clienti.contains(QStringLiteral("cliente 0")));
    QVERIFY(clienti.contains(QStringLiteral("cliente 1")));
    QVERIFY(clienti.contains(QStringLiteral("cliente %1").arg(kMassimoCronologia - 1)));
    // Listed by date: today's entry comes first among the past, last after the future.
    QCOMPARE(clienti.indexOf(QStringLiteral("oggi")), caso == "futuro" ? kMassimoCronologia - 1 : 0);
}

QTEST_GUILESS_MAIN(tst_Cronologia)
#include "tst_Cronologia.moc"
