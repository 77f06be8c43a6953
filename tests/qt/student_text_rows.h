// The shared student texts as rows of a QtTest data table: "pasted" (what goes into the
// student text box) and "arrives" (what the prompt must carry), one row per case.
#pragma once

#include "student_text_cases.h"

#include <QtTest>

#include <string>

inline void addStudentTextRows()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("arrives");
    for (const auto& c : tessaro::cases::kStudentTexts)
        QTest::addRow("%s", std::string(c.name).c_str())
            << QString::fromUtf8(c.pasted.data(), c.pasted.size())
            << QString::fromUtf8(c.arrives.data(), c.arrives.size());
}
