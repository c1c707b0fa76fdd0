#include "core/Tabelle.h"
#include "report/Pagina.h"
#include "tests/kit/Valutazioni.h"

#include <QTest>
#include <algorithm>

// The page as data: rows, fonts, positions and items, and the rows that the
// position and the verdict choose or skip.
class TestPagina final : public QObject
{
    Q_OBJECT

private:
    // Items of a row written as "c5|Cliente:|c14|..." so a table can hold them.
    static QString Voci(const RigaStampa& r)
    {
        QStringList parti;
        for (const VoceStampa& v : r.voci) {
            parti << (v.EUnaColonna() ? QStringLiteral("c%1").arg(v.colonna) : v.testo);
        }
        return parti.join(u'|');
    }
    static QString Testi(const RigaStampa& r)
    {
        QString s;
        for (const VoceStampa& v : r.voci) {
            s += v.testo;
        }
        return s;
    }
    static QList<int> Numeri(const PaginaReport& p)
    {
        QList<int> n;
        for (const RigaStampa& r : p.righe) {
            n << r.numero;
        }
        return n;
    }

private slots:
    void righeTipiche_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<double>("cm"); // -1: no position set
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("punti");
        QTest::addColumn<bool>("grassetto");
        QTest::addColumn<bool>("corsivo");
        QTest::addColumn<QString>("voci");

        const QString c = QStringLiteral("Courier New");
        QTest::newRow("1 titolo") << 1 << 1.5 << "Comic Sans MS" << 14.0 << true << true << "c36|Folgo10";
        QTest::newRow("2")
            << 2 << 2.5 << c << 10.0 << true << false
            << "c9|Valutazione sulla necessità di proteggere le strutture contro i fulmini secondo la";
        QTest::newRow("3") << 3 << 3.0 << c << 10.0 << true << false
                           << "c26|procedura semplificata (Norme CEI 81-1)";
        QTest::newRow("4 cliente") << 4 << 4.0 << c << 10.0 << false << false
                                   << "c5|Cliente:|c14|Comune di Sulmona, via Roma 1";
        QTest::newRow("5 tecnico") << 5 << 5.0 << c << 10.0 << false << false
                                   << "c5|Tecnico:|c14|Ing. Maria Rossi";
        QTest::newRow("6") << 6 << 6.0 << c << 10.0 << true << false
                           << "c5|Caratterizzazione della struttura:";
        QTest::newRow("7 tipo") << 7 << 7.0 << c << 10.0 << false << false << "c5|a) Tipo:|c14|Scuole";
        QTest::newRow("8 dimensioni")
            << 8 << 8.0 << c << 10.0 << false << false
            << "c5|b) Altezza (H):|c21|10 m|c31|c) Lunghezza (L):|c49|12,5 m|c60|d) Larghezza (W):|c78|8 m";
        QTest::newRow("9 comune") << 9 << 9.0 << c << 10.0 << false << false
                                  << "c5|e) Posta nel comune di|c28|SULMONA";
        QTest::newRow("10 provincia")
            << 10 << 9.5 << c << 10.0 << false << false << "c8|della provincia di L^AQUILA (ITALIA)";
        QTest::newRow("11") << 11 << 10.5 << c << 10.0 << false << false
                            << "c5|f) Posizione orografica della struttura e rispetto alle altre:";
        QTest::newRow("12 senza posizione")
            << 12 << -1.0 << c << 10.0 << false << false << "c69|Situata in un'area";
        QTest::newRow("13") << 13 << 11.0 << c << 10.0 << false << false
                            << "c8|con presenza prevalente di strutture più basse";
        QTest::newRow("14 rischio") << 14 << 12.0 << c << 10.0 << false << false
                                    << "c5|g) Rischio d'incendio:|c28|Ordinario";
        QTest::newRow("15 Na") << 15 << 13.0 << c << 10.0 << true << false
                               << "c5|Valore di Na     :|c25|0,10000 fulmini/anno";
        QTest::newRow("16 Nd") << 16 << 14.0 << c << 10.0 << true << false
                               << "c5|Valutazione di Nd:|c25|0,00520 fulmini/anno";
        QTest::newRow("17 avviso")
            << 17 << 15.5 << c << 10.0 << true << false
            << "c5|N.B.: IL SOTTOSTANTE SUGGERIMENTO DEVE INTENDERSI COME VALUTAZIONE DI MASSIMA";
        QTest::newRow("18 esito") << 18 << 16.5 << c << 10.0 << true << false
                                  << "c5|Non occorre protezione contro la fulminazione diretta";
        QTest::newRow("20 data") << 20 << 24.0 << c << 10.0 << false << false << "c5|Data:|c11|03/04/25";
    }

    void righeTipiche()
    {
        QFETCH(int, numero);
        QFETCH(double, cm);
        QFETCH(QString, font);
        QFETCH(double, punti);
        QFETCH(bool, grassetto);
        QFETCH(bool, corsivo);
        QFETCH(QString, voci);

        const PaginaReport p = ComponiPagina(ValutazioneTipica(), QStringLiteral("03/04/25"));
        const RigaStampa* r = p.Riga(numero);
        QVERIFY(r);
        QCOMPARE(r->carattere, (CarattereStampa{font, punti, grassetto, corsivo}));
        QCOMPARE(r->verticaleCm.value_or(-1.0), cm);
        QCOMPARE(Voci(*r), voci);
    }

    void ordineDelleRighe()
    {
        // No protection needed: the verdict takes one row, row 19 is skipped.
        const PaginaReport p = ComponiPagina(ValutazioneTipica(), QStringLiteral("x"));
        QCOMPARE(Numeri(p), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}));
    }

    void testiVuoti()
    {
        Valutazione v = ValutazioneTipica();
        v.Cliente.clear();
        v.Tecnico.clear();
        const PaginaReport p = ComponiPagina(v, QStringLiteral("x"));
        QCOMPARE(Testi(*p.Riga(4)), QStringLiteral("Cliente:"));
        QCOMPARE(Testi(*p.Riga(5)), QStringLiteral("Tecnico:"));
    }

    void clienteDiSettantaCaratteri()
    {
        Valutazione v = ValutazioneTipica();
        v.Cliente = QString(70, u'X').replace(10, 1, u'é');
        const PaginaReport p = ComponiPagina(v, QStringLiteral("x"));
        QCOMPARE(Voci(*p.Riga(4)), QStringLiteral("c5|Cliente:|c14|") + v.Cliente);
    }

    void posizione_data()
    {
        QTest::addColumn<std::optional<double>>("coeff");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("seconda");

        QTest::newRow("0,25") << std::optional<double>(0.25) << "Situata in un'area"
                              << "con presenza prevalente di strutture di altezza uguale o maggiore";
        QTest::newRow("0,5") << std::optional<double>(0.5) << "Situata in un'area"
                             << "con presenza prevalente di strutture più basse";
        QTest::newRow("1") << std::optional<double>(1.0) << "Isolata, in quanto"
                           << "non esistono altre strutture o oggetti entro una distanza 3H dalla struttura";
        QTest::newRow("2") << std::optional<double>(2.0) << "Isolata e sulla cima"
                           << "di una collina o di una montagna";
        // Exact equality: a value near an option is no option.
        QTest::newRow("quasi 0,5") << std::optional<double>(0.5000001) << QString() << QString();
        QTest::newRow("0") << std::optional<double>(0.0) << QString() << QString();
        QTest::newRow("nessuno") << std::optional<double>() << QString() << QString();
    }

    void posizione()
    {
        QFETCH(std::optional<double>, coeff);
        QFETCH(QString, prima);
        QFETCH(QString, seconda);

        Valutazione v = ValutazioneTipica();
        v.CoeffPosizione = coeff;
        const PaginaReport p = ComponiPagina(v, QStringLiteral("x"));
        if (prima.isEmpty()) {
            QVERIFY(!p.Riga(12));
            QVERIFY(!p.Riga(13));
            // Nothing is placed at 11 cm any more.
            for (const RigaStampa& r : p.righe) {
                QVERIFY(r.verticaleCm != 11.0);
            }
            QCOMPARE(p.righe.size(), 17);
            return;
        }
        QCOMPARE(Voci(*p.Riga(12)), QStringLiteral("c69|") + prima);
        QVERIFY(!p.Riga(12)->verticaleCm);
        QCOMPARE(Voci(*p.Riga(13)), QStringLiteral("c8|") + seconda);
        QCOMPARE(p.Riga(13)->verticaleCm, std::optional<double>(11.0));
        // The two parts repeat the caption of the step-2 option with that coefficient.
        const auto& opzioni = OpzioniPosizione();
        const auto opzione = std::find_if(opzioni.begin(), opzioni.end(),
                                          [&](const OpzionePosizione& o) { return o.coeff == *coeff; });
        QVERIFY(opzione != opzioni.end());
        QCOMPARE(prima + u' ' + seconda, opzione->didascalia);
    }

    void esito_data()
    {
        QTest::addColumn<std::optional<QString>>("nd");
        QTest::addColumn<std::optional<QString>>("na");
        QTest::addColumn<bool>("avviso");

        using T = std::optional<QString>;
        QTest::newRow("Nd minore") << T(QStringLiteral("0,01032")) << T(QStringLiteral("0,10000")) << false;
        QTest::newRow("Nd uguale a Na")
            << T(QStringLiteral("0,05000")) << T(QStringLiteral("0,05000")) << true;
        QTest::newRow("Nd maggiore") << T(QStringLiteral("12,00000")) << T(QStringLiteral("5,00000")) << true;
        QTest::newRow("senza valori") << T() << T() << true;
    }

    void esito()
    {
        QFETCH(std::optional<QString>, nd);
        QFETCH(std::optional<QString>, na);
        QFETCH(bool, avviso);

        Valutazione v = ValutazioneTipica();
        v.Nd = nd;
        v.Na = na;
        const PaginaReport p = ComponiPagina(v, QStringLiteral("x"));
        QCOMPARE(Testi(*p.Riga(15)), QStringLiteral("Valore di Na     :") + na.value_or(QString()) +
                                         QStringLiteral(" fulmini/anno"));
        QCOMPARE(Testi(*p.Riga(16)), QStringLiteral("Valutazione di Nd:") + nd.value_or(QString()) +
                                         QStringLiteral(" fulmini/anno"));
        if (avviso) {
            QCOMPARE(Voci(*p.Riga(18)),
                     QStringLiteral(
                         "c5|ATTENZIONE: potrebbe essere necessario proteggere la struttura contro la"));
            QCOMPARE(Voci(*p.Riga(19)),
                     QStringLiteral("c5|fulminazione diretta. Si consiglia la consulenza di un esperto."));
            QCOMPARE(p.Riga(19)->verticaleCm, std::optional<double>(17.0));
            QVERIFY(p.Riga(19)->carattere.grassetto);
        } else {
            QCOMPARE(Voci(*p.Riga(18)),
                     QStringLiteral("c5|Non occorre protezione contro la fulminazione diretta"));
            QVERIFY(!p.Riga(19));
        }
    }

    void esenzioneMetallica()
    {
        const PaginaReport p = ComponiPagina(ValutazioneEsente(), QStringLiteral("x"));
        QCOMPARE(Voci(*p.Riga(15)), QStringLiteral("c5|Valore di Na     :|c25|0,1 fulmini/anno"));
        QCOMPARE(Voci(*p.Riga(16)), QStringLiteral("c5|Valutazione di Nd:|c25|0 fulmini/anno"));
        QCOMPARE(Testi(*p.Riga(14)), QStringLiteral("g) Rischio d'incendio:"));
        QCOMPARE(Testi(*p.Riga(7)), QStringLiteral("a) Tipo:Strutture metalliche all'aperto"));
        QVERIFY(!p.Riga(19));
    }
};

QTEST_APPLESS_MAIN(TestPagina)
#include "tst_pagina.moc"
