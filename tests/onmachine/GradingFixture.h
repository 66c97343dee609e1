/*
 * Supplies the grading tests with a temporary program folder, an open question database and entry
 * points that replay scripted logs. A test adds set rows with addSet, puts the candidate's files
 * into candidateFolder() and runs the grading on the fixture's state and services. The services
 * refer to other members of the fixture, so the declaration order of those members matters.
 */
#pragma once

#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/FakeDialogs.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/SetNames.h"
#include "onmachine/TestModule.h"
#include "platform/Cp936.h"
#include "platform/Database.h"
#include "platform/FolderGuard.h"
#include "platform/Paths.h"
#include "state/GerneralModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace gradingtest {

// An unreadable file yields a marker text, so a comparison can tell it from an empty file.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates missing parent folders and replaces earlier content. A failed ASSERT leaves only this
// helper, so the caller carries on with the failure recorded.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The fields of one set row that the grading side reads.
struct SetRow {
    // Index 0 belongs to question 1: TM[0] is stored in column TM1.
    QString TM[3];
    QString FZ[3];
    QString DABZ[3];
    QString PX[3];
};

// Entry points that record each call and answer with scripted logs.
class FakeEntryPoints final : public onmachine::GradingEntryPoints {
public:
    struct Call {
        QString entry;
        QString answerFolder;
        QString keyPath;
        QByteArray keyBytes;    // the record as it stood during the call
        QStringList tempFiles;  // what Temp held during the call
    };
    // The defaults serve calls that have no scripted answer: result 1 with an empty log.
    struct Answer {
        int result = 1;
        QByteArray log;
    };
    std::vector<Call> calls;
    std::deque<Answer> answers;

    onmachine::GradingCall call(const QString& entryName, const QString& answerFolder,
                                const QString& keyPath) override
    {
        const QString temp = QFileInfo(keyPath).path();
        calls.push_back({entryName, answerFolder, keyPath, readBytes(keyPath),
                         QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)});
        Answer a;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        // The log is written only for result 1. The name is appended without a separator, so
        // answerFolder must end in one.
        if (a.result == 1)
            writeBytes(answerFolder + QStringLiteral("Gradix.Log"), a.log);
        return {a.result, {}};
    }
};

// A program folder with its question database, a candidate root, the
// program-wide state and the services the grading side uses.
class GradingFixture {
public:
    // Members are built in this order and destroyed in reverse: the paths need the directory, the
    // services need the paths, and the directory is removed only after the state has released its
    // database connection.
    QTemporaryDir tmp;
    QString programDir = tmp.filePath(QStringLiteral("Tarvo"));
    platform::AppPaths paths{programDir, tmp.filePath(QStringLiteral("home"))};
    state::ProgramState state;
    fakes::FakeDialogs dialogs;
    platform::FolderWalk walk = platform::programFolderWalk(paths);
    // The mode is read on each call, so a test may change it later. The captured this ties the
    // service to this one fixture object.
    onmachine::TestModule testModule{dialogs, [this] { return int(state.KeepFilesMode); }, walk};
    archive::ZipArchiveBackend backend;
    archive::CompressModule compress{
        {backend, dialogs, QStringLiteral("pw"), [this] { return int(state.KeepFilesMode); }, &walk}};

    GradingFixture()
    {
        // SQLite creates a missing database file but not its folder.
        QDir().mkpath(programDir + QStringLiteral("/data"));
        auto db = platform::Database::openOrCreate(programDir + QStringLiteral("/data/Ziruvad.mdb"), QStringLiteral("k"));
        EXPECT_TRUE(db.ok());
        state.DbConnection = std::move(db.value());
        state.SubjectCode = QStringLiteral("T");
        state.TopicID = 7;
        state.TicketNumber = QStringLiteral("4801230100010001");
    }

    platform::Database& db() { return *state.DbConnection; }

    void addSet(const QString& table, int th, const SetRow& row)
    {
        // The columns are TH plus five groups of three, 16 in all, matching the 16 placeholders
        // below. The values must follow the same order.
        QString columns = QStringLiteral("TH INTEGER");
        for (const char* field : {"TM", "FZ", "DABZ", "PX", "NOTES"}) {
            for (int i = 1; i <= 3; ++i)
                columns += QStringLiteral(", %1%2 TEXT").arg(QString::fromLatin1(field)).arg(i);
        }
        ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, columns)).ok());
        QVariantList values{th};
        for (const QString* field : {row.TM, row.FZ, row.DABZ, row.PX}) {
            for (int i = 0; i < 3; ++i)
                values << field[i];
        }
        // Fills NOTES1 to NOTES3, which SetRow does not carry.
        values << QString() << QString() << QString();
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(table), values).ok());
    }

    QString candidateFolder() const
    {
        // Worked out from the current state, so changing the mode or ticket number changes the
        // result.
        return onmachine::CandidateFolderPath(paths, state.ExamMode, state.TicketNumber);
    }
    QString tempFolder() const { return programDir + QStringLiteral("/Temp"); }
};

}  // namespace gradingtest
