#pragma once

#include <QString>

namespace onmachine {

// The question window the exam bar drives: 0 practice, 1 the mock test.
inline QString questionWindowName(qint32 examMode)
{
    return examMode == 1 ? QStringLiteral("TestOperSubjectForm") : QStringLiteral("ExerOperSubjectForm");
}

}  // namespace onmachine
