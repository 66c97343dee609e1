/*
 * Grades a finished on-machine test in two passes. The first reads the paper row once and writes
 * each question's script from rich text to a plain file in a fresh Temp folder; the second hands
 * each written file to the grader and turns the log it leaves into points and messages. Faults are
 * kept per question: each adds its text to that question's messages, and the loop goes on to the
 * next. Script files and logs are cleared away as the run proceeds.
 */
#include "simulator/OperGradingRun.h"

#include "platform/Cp936.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/GradingLog.h"
#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "platform/RichText.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/SubjectProfile.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace simulator {

namespace {

const QString crlf = QStringLiteral("\r\n");

const std::array<QString, 3> scriptFields = {QStringLiteral("One_Answer"), QStringLiteral("Two_Answer"),
                                             QStringLiteral("Three_Answer")};

QString recordName(int question)
{
    return QStringLiteral("Record%1.txt").arg(question);
}

// Returns a reference into the state, so that += at the callers adds to the stored messages. Any
// number other than 1 or 2 means the third text.
QString& errorText(ProgramState& state, int question)
{
    return question == 1 ? state.OperErrorText1 : question == 2 ? state.OperErrorText2 : state.OperErrorText3;
}

// The message of a question that could not be graded.
QString notGraded(const QString& why)
{
    return QStringLiteral("本题评分未能进行：") + why;
}

// Adds the reason only when there is one; an empty cause leaves the sentence as it is.
QString because(const QString& what, std::optional<platform::Reason> cause)
{
    return cause ? platform::withReason(what, *cause) : what;
}

QString scriptFaultText(ScriptFault fault)
{
    switch (fault) {
    case ScriptFault::NoBarAfterFileName:
        return QStringLiteral("评分脚本的检查标题行在文件名后缺少“|”");
    case ScriptFault::NoBarAfterScore:
        return QStringLiteral("评分脚本的检查标题行在分数后缺少“|”");
    case ScriptFault::ScoreNotWhole:
        return QStringLiteral("评分脚本的分数不是 -32768 到 32767 之间的整数");
    case ScriptFault::LineNumberNotWhole:
        return QStringLiteral("评分脚本的行号不是 -32768 到 32767 之间的整数");
    case ScriptFault::TooManyPatterns:
        return QStringLiteral("评分脚本的一项检查有 100 条以上的匹配内容");
    case ScriptFault::None:
        break;
    }
    // Reached for None and for any value without a case of its own.
    return QStringLiteral("评分脚本格式不对");
}

qint16 boundTo16Bits(qint64 points)
{
    // Clamped before the cast, which alone would wrap: 40000 becomes 32767 and not -25536.
    return qint16(
        std::clamp<qint64>(points, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// Writes the script as a new file; false when it cannot.
bool writeRecord(const QString& path, const QByteArray& bytes)
{
    QFile record(path);
    // NewOnly refuses a file that already exists, so a script left from an earlier run can neither
    // be overwritten nor pass for this one.
    if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short write counts as a failure, since a cut-off script would grade only part of the
    // question.
    const bool written = record.write(bytes) == bytes.size();
    record.close();
    // Asked after close(), because closing flushes the buffer and a full disk may show up only
    // then.
    return written && record.error() == QFileDevice::NoError;
}

}  // namespace

QString GradeFailureText(const GradeResult& result)
{
    switch (result.failure) {
    case GradeFailure::None:
        return {};
    case GradeFailure::BadScript:
        return QStringLiteral("评分脚本第%1行有误：%2").arg(result.line).arg(scriptFaultText(result.fault));
    case GradeFailure::UnknownSubject:
        return notGraded(QStringLiteral("没有这一科目的评分程序"));
    // An empty cause does not equal FileMissing, so it gets the general folder message below.
    case GradeFailure::FolderUnreadable:
        if (result.cause == platform::Reason::FileMissing)
            return notGraded(QStringLiteral("考生文件夹不存在"));
        return notGraded(because(QStringLiteral("无法打开考生文件夹"), result.cause));
    case GradeFailure::ScriptUnreadable:
        return notGraded(because(QStringLiteral("无法读取评分脚本"), result.cause));
    case GradeFailure::LogUnwritable:
        // Line 0: the old log was to go before the script ran.
        return notGraded(because(result.line == 0 ? QStringLiteral("无法删除评分日志 gradix.log")
                                                  : QStringLiteral("无法写入评分日志 gradix.log"),
                                 result.cause));
    case GradeFailure::NoMemory:
        return notGraded(platform::reasonText(platform::Reason::NoMemory)
                         + QStringLiteral("，评分脚本或考生文件过大"));
    }
    return notGraded(QString());
}

int operQuestionCount(const QString& code)
{
    // An unknown code also counts as one question; the missing profile is reported by
    // ReadOperPaperRow.
    return code == u"CC" || code == u"CA" || code == u"VB" || code == u"VF" ? 3 : 1;
}

platform::Result<std::optional<platform::DbRow>> ReadOperPaperRow(const ProgramState& state)
{
    const SubjectProfileEntry* profile = findSubjectProfile(state.SubjectCode);
    if (profile == nullptr)
        return platform::Error{1, QStringLiteral("没有科目 %1").arg(state.SubjectCode)};
    if (!state.DbConnection)
        return platform::Error{1, QStringLiteral("题库没有打开")};
    // The table name is the profile's own, never the subject file's text.
    platform::Result<platform::DbRows> rows = state.DbConnection->query(
        QStringLiteral("SELECT * FROM %1 WHERE Copy_ID = ?").arg(handleTable(profile->code)),
        {state.PaperNumber});
    if (!rows)
        return rows.error();
    // A missing paper is a successful result without a row, which lets the caller word it
    // differently from a failed query.
    if (rows->empty())
        return std::optional<platform::DbRow>();
    return std::optional<platform::DbRow>(rows->front());
}

OperScores GradeOperAnswers(const OperGradingServices& services)
{
    ProgramState& s = services.state;
    // Starts at zero, and only a log that was read changes an entry, so skipped questions and
    // those the subject lacks stay at 0.
    OperScores scores{};
    // All three are cleared even for a subject with one question, so no text from an earlier run
    // remains.
    s.OperErrorText1.clear();
    s.OperErrorText2.clear();
    s.OperErrorText3.clear();

    const QString temp = services.paths.path(QStringLiteral("Temp"));
    const std::string tempLocal = platform::localPath(temp);
    // The old tree must be gone first, since writeRecord will not replace a file. If either step
    // fails the run still goes on, and each question that gets as far as writing its script
    // reports that it could not.
    const bool tempReady =
        services.walk.removeTree(tempLocal).ok() && services.walk.ensureFolder(tempLocal).ok();
    // The graders take the folder with its trailing separator.
    const QString candidateFolder = candidateFolderPath(services.paths, s.TicketNumber) + u'/';
    const std::string candidateLocal = platform::localPath(candidateFolder);
    const std::string subjectCode = s.SubjectCode.toStdString();
    const int questions = operQuestionCount(s.SubjectCode);

    // Each question's script goes to its record first; the row is read once.
    std::array<bool, 3> written{};
    {
        // One result serves all questions, so a failed query puts the same message under each of
        // them.
        const auto row = ReadOperPaperRow(s);
        for (int q = 1; q <= questions; ++q) {
            QString why;
            // The order of these tests matters: the row may be used only after the query is known
            // to have succeeded and to have found one. The first fault met gives the message, and
            // an empty why at the end means the script is on disk.
            if (!row)
                why =
                    QStringLiteral("无法读取第 %1 套试题（%2）").arg(s.PaperNumber).arg(row.error().message);
            else if (!row.value())
                why = QStringLiteral("题库中没有第 %1 套试题").arg(s.PaperNumber);
            else if (row.value()->isNull(scriptFields[size_t(q - 1)]))
                why = QStringLiteral("本题没有评分脚本");
            else if (!tempReady
                     || !writeRecord(temp + u'/' + recordName(q),
                                     platform::cp936::encode(platform::rtfToPlainText(
                                         row.value()->text(scriptFields[size_t(q - 1)])))))
                why = QStringLiteral("无法写入评分脚本 %1").arg(recordName(q));
            if (why.isEmpty())
                written[size_t(q - 1)] = true;
            else
                errorText(s, q) += crlf + notGraded(why);
        }
    }

    for (int q = 1; q <= questions; ++q) {
        // Its message was already added in the first loop, and there is no complete script to
        // grade.
        if (!written[size_t(q - 1)])
            continue;
        const std::string script = platform::localPath(temp + u'/' + recordName(q));
        // Also updates s, whose GradeLogWritten is read next.
        const GradeResult result = services.grade(subjectCode, candidateLocal, script, s);
        // The value -1 means the call wrote a log. This is tested apart from result.ok(), so if a
        // failed call left a log, its points and messages still count and the failure text follows
        // them.
        if (s.GradeLogWritten == -1) {
            if (const std::optional<std::string> log = ReadScoreLog(candidateLocal)) {
                const platform::LogReading reading =
                    platform::ReadGradingLog(QByteArray::fromStdString(*log));
                // The sum is wider than a score, so it is clamped: a log adding up to 33000 points
                // scores 32767.
                scores[size_t(q - 1)] = boundTo16Bits(reading.points);
                errorText(s, q) += reading.messages;
            } else {
                errorText(s, q) += crlf + notGraded(QStringLiteral("无法读取评分日志 gradix.log"));
            }
            // Removed even when it could not be read, so that the next question does not pick up
            // this one's log.
            KillScoreLog(candidateLocal);
        }
        if (!result.ok())
            errorText(s, q) += crlf + GradeFailureText(result);
    }

    // Its result is not checked: the scores are already complete and do not depend on it.
    services.walk.removeTree(tempLocal);
    return scores;
}

}  // namespace simulator
