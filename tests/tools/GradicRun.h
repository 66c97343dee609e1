#pragma once

// Grading one question the way the practice program does: the key as a
// grading record, the candidate's file in the candidate folder, C2_Gradix of
// the built Gradic, then Gradix.Log read by the point-line rule.
#include "grading/GradingLibraries.h"
#include "platform/Cp936.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace gradictest {

class Gradic {
public:
    Gradic() : m_handle(::dlopen(GRADIC_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle != nullptr)
            m_c2 = reinterpret_cast<grading::GradixEntryPoint>(::dlsym(m_handle, "C2_Gradix"));
    }
    ~Gradic()
    {
        if (m_handle != nullptr)
            ::dlclose(m_handle);
    }
    Gradic(const Gradic&) = delete;
    Gradic& operator=(const Gradic&) = delete;

    grading::GradixEntryPoint c2() const { return m_c2; }

private:
    void* m_handle;
    grading::GradixEntryPoint m_c2 = nullptr;
};

struct Graded {
    int points = 0;
    QStringList log;
};

// Value of the number a log piece begins with, blanks and tabs ignored.
inline double leadingNumber(const QString& piece)
{
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = number.match(piece);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// keyRecord and candidateFile are the bytes as written to disk (code page 936).
inline Graded grade(const Gradic& gradic, const QByteArray& keyRecord, const QString& fileName,
                    const QByteArray& candidateFile)
{
    Graded result;
    QTemporaryDir work;
    const QDir dir(work.path());
    dir.mkpath(QStringLiteral("HOLVA/00000000"));
    dir.mkpath(QStringLiteral("Temp"));
    const QString answerFolder = dir.filePath(QStringLiteral("HOLVA/00000000")) + u'/';
    const QString record = dir.filePath(QStringLiteral("Temp/Record1.txt"));
    if (!platform::writeWholeFile(record, keyRecord) || !platform::writeWholeFile(answerFolder + fileName, candidateFile)) {
        ADD_FAILURE() << "cannot write the grading files";
        return result;
    }
    const int rc = gradic.c2()(QFile::encodeName(answerFolder).constData(), QFile::encodeName(record).constData());
    EXPECT_EQ(rc, 1);
    const QString log = platform::cp936::decode(
        platform::readWholeFile(answerFolder + QStringLiteral("Gradix.Log"), 1 << 20));
    QStringList pieces = log.split(QStringLiteral("\r\n"));
    pieces.removeLast();
    for (const QString& piece : pieces) {
        const double value = leadingNumber(piece);
        if (value != 0.0 && piece.size() < 5)
            result.points += static_cast<int>(value);
        result.log << piece;
    }
    return result;
}

}  // namespace gradictest
