// Copied into <root>/usr/bin of an unpacked package, beside the installed
// folgo10, and run from there: it proves that the installed layout resolves the
// municipality database and that the wizard runs on it.
#include "core/Valutazione.h"
#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"
#include "location/Percorsi.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/Percorso.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// Qt Test runs the slots in declaration order, so the place of the database is checked before the
// slots that open it. A failed slot does not stop the ones after it.
class ProvaInstallazione final : public QObject
{
    Q_OBJECT

private slots:
    void archivioNellaCartellaDati();
    void ogniProvinciaHaIComuni();
    void procedura_data();
    void procedura();

private:
    static QString PercorsoAtteso();
};

// Builds the path from the installed layout alone, without PercorsoArchivioDistribuito, so that
// the two can be compared.
QString ProvaInstallazione::PercorsoAtteso()
{
    const QDir dati(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/folgo10"));
    return dati.absoluteFilePath(NomeArchivio());
}

void ProvaInstallazione::archivioNellaCartellaDati()
{
    // Nothing beside the executable: the file must come from share/folgo10.
    const QString accanto = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(NomeArchivio());
    QVERIFY2(!QFileInfo::exists(accanto), qPrintable(accanto));

    const QFileInfo atteso(PercorsoAtteso());
    // Must come before the comparison: canonicalFilePath returns an empty string for a missing
    // file, so two missing files would compare equal.
    QVERIFY2(atteso.isFile(), qPrintable(atteso.absoluteFilePath()));
    // From /usr/bin the expected path still contains "/../share"; the canonical form resolves that
    // and any symbolic links, so only the real file counts.
    QCOMPARE(QFileInfo(PercorsoArchivioDistribuito()).canonicalFilePath(), atteso.canonicalFilePath());
}

void ProvaInstallazione::ogniProvinciaHaIComuni()
{
    ArchivioComuni archivio(PercorsoArchivioDistribuito());
    // Comparing with an empty string makes QCOMPARE print whatever Fallimento returned.
    QCOMPARE(Fallimento(archivio.Apri()), QString());

    const QList<VoceProvincia> province = TutteLeProvince();
    // With an empty list the loop below would check nothing and the slot would pass.
    QVERIFY(!province.isEmpty());
    for (const VoceProvincia& v : province) {
        const Esito<ArchivioComuni::Elenco> elenco = archivio.ElencaComuni(v.stato, v.regione, v.provincia);
        // A failed QCOMPARE returns from the slot, so elenco is dereferenced only after success.
        // The row counts from zero: with 5 names, 0 to 4 pass and 5 fails.
        QCOMPARE(Fallimento(elenco), QString());
        // The preselected row must exist in the installed file.
        QVERIFY2(
            v.riga >= 0 && v.riga < elenco->comuni.size(),
            qPrintable(
                QStringLiteral("%1: riga %2 di %3").arg(v.provincia).arg(v.riga).arg(elenco->comuni.size())));
    }
}

void ProvaInstallazione::procedura_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QString>("provincia");
    // The location screen opens on this province.
    QTest::newRow("provincia iniziale") << "ITALIA"
                                        << "ABRUZZO"
                                        << "L^AQUILA";
}

void ProvaInstallazione::procedura()
{
    // These three values only select the expected list further down; they are not handed to the
    // wizard. A row for another province would need matching choices in scelte.
    QFETCH(QString, stato);
    QFETCH(QString, regione);
    QFETCH(QString, provincia);

    // Locals are destroyed in reverse order, so record, messaggi and stampa, which are passed to
    // procedura, outlive it.
    Valutazione record;
    RegistratoreMessaggi messaggi;
    StampaFinta stampa;
    Procedura procedura(record, messaggi, Ambiente{PercorsoArchivioDistribuito(), &stampa}, CreaSchermata);
    Percorso percorso(procedura, messaggi);
    SceltePercorso scelte;
    scelte.lunghezza = QStringLiteral("20");
    scelte.larghezza = QStringLiteral("15");
    scelte.posizione.clear();
    // Intro, conditions, steps 1 and 2, each screen checked on the way.
    QCOMPARE(percorso.Esegui(scelte, Schermata::Comuni), QString());
    QVERIFY2(messaggi.voci.isEmpty(), qPrintable(messaggi.Ultimo()));

    // Step 3 lists the province from the installed database.
    auto* lista = procedura.Aperta()->findChild<QAbstractItemView*>(QStringLiteral("LstComuni"));
    // findChild returns null when no child has that object name and type, so this guards the uses
    // of lista below.
    QVERIFY(lista);
    // Opened separately on the same path, so the expected names come straight from the database
    // and not from the screen.
    ArchivioComuni archivio(PercorsoArchivioDistribuito());
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<ArchivioComuni::Elenco> atteso = archivio.ElencaComuni(stato, regione, provincia);
    QCOMPARE(Fallimento(atteso), QString());
    QVERIFY(!atteso->comuni.isEmpty());
    QCOMPARE(lista->model()->rowCount(), atteso->comuni.size());
    QCOMPARE(lista->model()->index(0, 0).data().toString(), atteso->comuni.first());
    // value(0) gives a default entry when the list is empty, so the message can be built even when
    // the check holds.
    QVERIFY2(messaggi.voci.isEmpty(), qPrintable(messaggi.voci.value(0).testo));

    procedura.Termina();
}

int main(int argc, char** argv)
{
    // The application object has to exist before any widget, and PreparaApplicazione runs before
    // the first slot because slots start only inside qExec. The result of qExec becomes the exit
    // status, zero when no test failed.
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    ProvaInstallazione prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "ProvaInstallazione.moc"
