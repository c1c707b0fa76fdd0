#include "core/Numeri.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

#ifdef Q_OS_WIN
// The Windows C library names its locales by language and country.
constexpr const char* kTedescoC = "German_Germany.1252";
#else
constexpr const char* kTedescoC = "de_DE.UTF-8";
#endif

// Sets a German locale (decimal comma, point as thousands separator) for Qt
// and, when asked and installed, for the C library; restores both after.
class LocaleTedesco final
{
public:
    explicit LocaleTedesco(bool ancheC) : m_precedenteQt(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (ancheC) {
            m_precedenteC = std::setlocale(LC_ALL, nullptr);
            m_attivoC = std::setlocale(LC_ALL, kTedescoC) != nullptr;
        }
    }
    ~LocaleTedesco()
    {
        QLocale::setDefault(m_precedenteQt);
        if (!m_precedenteC.empty()) {
            std::setlocale(LC_ALL, m_precedenteC.c_str());
        }
    }
    LocaleTedesco(const LocaleTedesco&) = delete;
    LocaleTedesco& operator=(const LocaleTedesco&) = delete;

    bool attivoC() const { return m_attivoC; }

private:
    QLocale m_precedenteQt;
    std::string m_precedenteC;
    bool m_attivoC = false;
};

} // namespace

class tst_Numeri final : public QObject
{
    Q_OBJECT

private slots:
    void leggiNumero_data();
    void leggiNumero();
    void testoBreve_data();
    void testoBreve();
    void testoCinqueDecimali_data();
    void testoCinqueDecimali();
    void testoDueDecimali_data();
    void testoDueDecimali();
    void testoGenerale_data();
    void testoGenerale();
    void cinqueDecimaliSiRileggono();

    void sottoLocaleQtTedesco_data();
    void sottoLocaleQtTedesco();
    void sottoLocaleCTedesco_data();
    void sottoLocaleCTedesco();

private:
    void formatiCasi();
    void verificaFormato();
};

void tst_Numeri::leggiNumero_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valore");

    QTest::newRow("comma") << "2,5" << true << 2.5;
    QTest::newRow("blanks around") << " 7 " << true << 7.0;
    QTest::newRow("tabs around") << "\t4\t" << true << 4.0;
    QTest::newRow("no integer digits") << ",5" << true << 0.5;
    QTest::newRow("no fraction digits") << "5," << true << 5.0;
    QTest::newRow("exponent") << "1E2" << true << 100.0;
    QTest::newRow("lower-case exponent with sign") << "2,5e-1" << true << 0.25;
    QTest::newRow("exponent with plus") << "3E+2" << true << 300.0;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("minus sign") << "-0,5" << true << -0.5;
    QTest::newRow("leading zeros") << "00012" << true << 12.0;
    QTest::newRow("nearest double of 0,1") << "0,1" << true << 0.1;
    QTest::newRow("nearest double of 0,01032") << "0,01032" << true << 0.01032;
    QTest::newRow("tiny exponent") << "1E-50" << true << 1e-50;
    QTest::newRow("huge exponent") << "1E300" << true << 1e300;
    QTest::newRow("beyond double range") << "9E999" << true << Inf;
    QTest::newRow("beyond double range, negative") << "-9E999" << true << -Inf;
    QTest::newRow("below double range") << "1E-999" << true << 0.0;
    QTest::newRow("small mantissa, big exponent") << "0,0001E310" << true << 1e306;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone plus") << "+" << false << 0.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("point") << "2.5" << false << 0.0;
    QTest::newRow("point as thousands") << "1.000" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("blank after sign") << "- 2" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("exponent only") << "E5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1E+" << false << 0.0;
    QTest::newRow("comma in exponent") << "1E2,5" << false << 0.0;
    QTest::newRow("trailing letter") << "5x" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("parentheses") << "(5)" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    QTest::newRow("full-width digit") << QString::fromUtf8("\xef\xbc\x91") << false << 0.0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\xd9\xa3") << false << 0.0;
}

void tst_Numeri::leggiNumero()
{
    QFETCH(QString, testo);
    QFETCH(bool, numero);
    QFETCH(double, valore);

    const auto letto = LeggiNumero(testo);
    QCOMPARE(letto.has_value(), numero);
    if (numero) {
        // Exact: the value must be the nearest double, not merely close to it.
        QVERIFY2(*letto == valore,
                 qPrintable(QStringLiteral("%1 read as %2").arg(testo).arg(*letto, 0, 'g', 17)));
    }
}

void tst_Numeri::testoBreve_data()
{
    QTest::addColumn<float>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("12.5") << 12.5f << "12,5";
    QTest::newRow("10") << 10.0f << "10";
    QTest::newRow("10.3") << 10.3f << "10,3";
    QTest::newRow("0.5") << 0.5f << "0,5";
    QTest::newRow("99999") << 99999.0f << "99999";
    QTest::newRow("0.1") << 0.1f << "0,1";
    QTest::newRow("60") << 60.0f << "60";
    QTest::newRow("1234.567") << 1234.567f << "1234,567";
    QTest::newRow("seven digits of pi") << 3.14159265f << "3,141593";
    QTest::newRow("123456.7") << 123456.7f << "123456,7";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("negative") << -2.5f << "-2,5";
    QTest::newRow("halfway up, odd") << 1234567.5f << "1234568";
    QTest::newRow("halfway up, even") << 1234566.5f << "1234567";
    // 12345.0146484375 is a float (24 bits): digits 1234501|46484375, below
    // the tie; rounded first to 8 digits it would read 12345015 and go up.
    QTest::newRow("below halfway by the 9th digit") << 12345.0146484375f << "12345,01";
    // 0.0001220703125 = 2^-13: digits 1220703|125, below; 2^-14 is 6103515|625, above.
    QTest::newRow("power of two, down") << 0x1p-13f << "1,220703E-04";
    QTest::newRow("power of two, up") << 0x1p-14f << "6,103516E-05";
    QTest::newRow("smallest plain") << 0.001f << "0,001";
    QTest::newRow("largest plain") << 9999999.0f << "9999999";
    QTest::newRow("carry through the nines") << 1.9999999f << "2";
    QTest::newRow("below plain range") << 0.0009999999f << "9,999999E-04";
    QTest::newRow("above plain range") << 10000000.0f << "1E+07";
    QTest::newRow("above plain range, digits") << 16777217.0f << "1,677722E+07";
    QTest::newRow("exponent notation typed") << 3e38f << "3E+38";
    QTest::newRow("largest float") << std::numeric_limits<float>::max() << "3,402823E+38";
    QTest::newRow("smallest denormal") << std::numeric_limits<float>::denorm_min() << "1,401298E-45";
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "Infinito";
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "Non definito";
}

void tst_Numeri::testoBreve()
{
    QFETCH(float, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoBreve(valore), testo);
}

void tst_Numeri::testoCinqueDecimali_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("Nd of the cube") << 0.0103185834715 << "0,01032";
    QTest::newRow("5") << 5.0 << "5,00000";
    QTest::newRow("0.0005") << 0.0005 << "0,00050";
    QTest::newRow("1234.5") << 1234.5 << "1234,50000";
    QTest::newRow("0.000004") << 0.000004 << "0,00000";
    QTest::newRow("0.000005 halfway") << 0.000005 << "0,00001";
    QTest::newRow("0.123455 halfway") << 0.123455 << "0,12346";
    QTest::newRow("0.000015 halfway") << 0.000015 << "0,00002";
    QTest::newRow("just below halfway") << 0.0000049999999 << "0,00000";
    QTest::newRow("123.456789") << 123.456789 << "123,45679";
    QTest::newRow("zero") << 0.0 << "0,00000";
    QTest::newRow("negative zero") << -0.0 << "0,00000";
    QTest::newRow("negative rounding to zero") << -0.000001 << "0,00000";
    QTest::newRow("negative") << -0.25 << "-0,25000";
    QTest::newRow("carry into integer part") << 9.999995 << "10,00000";
    QTest::newRow("0.1") << 0.1 << "0,10000";
    QTest::newRow("1") << 1.0 << "1,00000";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000,00000";
    QTest::newRow("1e300") << 1e300 << QStringLiteral("1") + QString(300, u'0') + QStringLiteral(",00000");
    QTest::newRow("largest double") << std::numeric_limits<double>::max()
                                    << QStringLiteral("179769313486232") + QString(294, u'0') +
                                           QStringLiteral(",00000");
    QTest::newRow("infinity") << Inf << "Infinito";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "Non definito";
}

void tst_Numeri::testoCinqueDecimali()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoCinqueDecimali(valore), testo);
}

void tst_Numeri::testoDueDecimali_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("area of the school") << 4157.4333886 << "4157,43";
    QTest::newRow("area that printed nine decimals") << 8118.504079584 << "8118,50";
    QTest::newRow("mast") << 2827.4333886 << "2827,43";
    QTest::newRow("halfway up") << 0.125 << "0,13";
    QTest::newRow("0.005 halfway") << 0.005 << "0,01";
    QTest::newRow("carry") << 99.995 << "100,00";
    QTest::newRow("below halfway") << 0.0049999 << "0,00";
    QTest::newRow("whole") << 200.0 << "200,00";
    QTest::newRow("zero") << 0.0 << "0,00";
}

void tst_Numeri::testoDueDecimali()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoDecimaliFissi(valore, 2), testo);
}

void tst_Numeri::testoGenerale_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("2.5") << 2.5 << "2,5";
    QTest::newRow("4") << 4.0 << "4";
    QTest::newRow("0.1") << 0.1 << "0,1";
    QTest::newRow("one third") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("float 2.3 widened") << static_cast<double>(2.3f) << "2,29999995231628";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("1e15") << 1e15 << "1E+15";
    // Rounding edges, on the value's exact expansion.
    // 123456789012344.5 is exact (x 2 fits 53 bits): a tie at 15 digits, away from zero.
    QTest::newRow("tie, even digit before") << 123456789012344.5 << "123456789012345";
    QTest::newRow("tie, negative") << -123456789012344.5 << "-123456789012345";
    // 12345678901234.25 is exact (x 4): digits 1234567890123425, a tie at the 16th.
    QTest::newRow("tie in the decimals") << 12345678901234.25 << "12345678901234,3";
    // 1234567890123445 < 2^53 is exact: a tie, then the exponent form.
    QTest::newRow("tie of a whole number") << 1234567890123445.0 << "1,23456789012345E+15";
    // 1234567890123.0146484375 is exact (x 1024): digits 123456789012301|46484375,
    // below the tie; rounded first to 16 digits it would read ...0015 and go up.
    QTest::newRow("below a tie by the 17th digit") << 1234567890123.0146484375 << "1234567890123,01";
    // 1234567890123.01513671875 (x 2048): digits 123456789012301|513671875, above it.
    QTest::newRow("above a tie by the 17th digit") << 1234567890123.01513671875 << "1234567890123,02";
    // 1,7976931348623157...E+308: the 16th digit 5, then 7.
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,79769313486232E+308";
    QTest::newRow("smallest denormal")
        << std::numeric_limits<double>::denorm_min() << "4,94065645841247E-324";
    QTest::newRow("0.0001") << 0.0001 << "1E-04";
    QTest::newRow("zero") << 0.0 << "0";
}

void tst_Numeri::testoGenerale()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoGenerale(valore), testo);
}

void tst_Numeri::cinqueDecimaliSiRileggono()
{
    // Nd and Na are stored as text; the verdict reads them back.
    const auto letto = LeggiNumero(TestoCinqueDecimali(0.0103185834715));
    QVERIFY(letto.has_value());
    QVERIFY(*letto == 0.01032);
}

// Values with decimals and thousands, each written or read by every function,
// so a locale-dependent conversion anywhere shows up as a point or a grouping.
void tst_Numeri::formatiCasi()
{
    QTest::addColumn<QString>("funzione");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");

    QTest::newRow("read comma") << "LeggiNumero" << 1234.5 << "1234,5";
    QTest::newRow("read exponent") << "LeggiNumero" << 0.025 << "2,5E-2";
    QTest::newRow("read point refused") << "LeggiNumero" << -1.0 << "1.234";
    QTest::newRow("short") << "TestoBreve" << 1234.567 << "1234,567";
    QTest::newRow("short exponent") << "TestoBreve" << 16777217.0 << "1,677722E+07";
    QTest::newRow("general") << "TestoGenerale" << 12345.25 << "12345,25";
    QTest::newRow("five decimals") << "TestoCinqueDecimali" << 1234.5 << "1234,50000";
    QTest::newRow("five decimals halfway") << "TestoCinqueDecimali" << 0.123455 << "0,12346";
}

void tst_Numeri::verificaFormato()
{
    QFETCH(QString, funzione);
    QFETCH(double, valore);
    QFETCH(QString, testo);

    if (funzione == u"LeggiNumero") {
        const auto letto = LeggiNumero(testo);
        if (valore < 0) {
            QVERIFY(!letto.has_value());
        } else {
            QVERIFY(letto.has_value());
            QVERIFY(*letto == valore);
        }
    } else if (funzione == u"TestoBreve") {
        QCOMPARE(TestoBreve(static_cast<float>(valore)), testo);
    } else if (funzione == u"TestoGenerale") {
        QCOMPARE(TestoGenerale(valore), testo);
    } else {
        QCOMPARE(TestoCinqueDecimali(valore), testo);
    }
}

void tst_Numeri::sottoLocaleQtTedesco_data()
{
    formatiCasi();
}

void tst_Numeri::sottoLocaleQtTedesco()
{
    const LocaleTedesco locale(false);
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    verificaFormato();
}

void tst_Numeri::sottoLocaleCTedesco_data()
{
    formatiCasi();
}

void tst_Numeri::sottoLocaleCTedesco()
{
    const LocaleTedesco locale(true);
    // The build makes this locale (package locales, from install-deps): its
    // absence is a broken set-up, not a case to pass over.
    QVERIFY2(locale.attivoC(),
             qPrintable(QStringLiteral("C locale %1 not available (on Linux: built in the build "
                                       "tree from the package locales)")
                            .arg(QLatin1String(kTedescoC))));
    QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    verificaFormato();
}

QTEST_GUILESS_MAIN(tst_Numeri)
#include "tst_Numeri.moc"
