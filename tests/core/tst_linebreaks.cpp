// The line-break rules on their own, against the shared tables of pasted texts.
#include "linebreaks.h"
#include "one_line_cases.h"
#include "student_text_cases.h"

#include <QtTest>

#include <string>

class TestLineBreaks : public QObject {
    Q_OBJECT

private slots:
    void crLfBreaks_data();
    void crLfBreaks();
    void oneLine_data();
    void oneLine();
};

void TestLineBreaks::crLfBreaks_data()
{
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("arrives");
    for (const auto& c : tessaro::cases::kStudentTexts)
        QTest::addRow("%s", std::string(c.name).c_str())
            << QByteArray(c.pasted.data(), c.pasted.size())
            << QByteArray(c.arrives.data(), c.arrives.size());
    // Breaks at the very ends, and an incomplete UTF-8 sequence that merely starts like
    // U+2029, which must pass through untouched.
    QTest::addRow("breaks at both ends") << QByteArray("\nx\r") << QByteArray("\r\nx\r\n");
    QTest::addRow("truncated separator") << QByteArray("a\xE2\x80") << QByteArray("a\xE2\x80");
}

void TestLineBreaks::crLfBreaks()
{
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, arrives);
    const std::string result = tessaro::withCrLfBreaks(pasted.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), arrives);
    // The rule is settled after one pass.
    QCOMPARE(tessaro::withCrLfBreaks(result), result);
}

void TestLineBreaks::oneLine_data()
{
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("arrives");
    for (const auto& c : tessaro::cases::kOneLineTexts)
        QTest::addRow("%s", std::string(c.name).c_str())
            << QByteArray(c.pasted.data(), c.pasted.size())
            << QByteArray(c.arrives.data(), c.arrives.size());
}

void TestLineBreaks::oneLine()
{
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, arrives);
    const std::string result = tessaro::asOneLine(pasted.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), arrives);
    // No break is left, so a second pass changes nothing.
    QCOMPARE(tessaro::asOneLine(result), result);
}

QTEST_APPLESS_MAIN(TestLineBreaks)
#include "tst_linebreaks.moc"
