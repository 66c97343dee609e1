/*
 * Runs one grading pass for the subject in the program state and leaves the outcome in the
 * caller's score cells and the OperErrorText strings. The subject code picks the path: graded
 * subjects write their keys to Temp, call the entry point for each question and read the log back,
 * while code A unpacks an archive and copies its key texts without calling an entry point. Both
 * paths begin by preparing Temp. A refused folder ends the run at once, whereas a failure on one
 * question becomes a message and the next question goes on.
 */
#include "onmachine/GradingRun.h"

#include "archive/CompressModule.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/OperPaperRow.h"
#include "onmachine/SetNames.h"
#include "onmachine/TestModule.h"
#include "platform/Cp936.h"
#include "platform/FolderGuard.h"
#include "platform/GradingLog.h"
#include "platform/Paths.h"
#include "state/GerneralModule.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace onmachine {

namespace {

const QString crlf = QStringLiteral("\r\n");

// These codes share an entry point and have a single graded question; grade() relies on this test
// for both choices.
bool isThreeLevelCode(const QString& code)
{
    return code == QLatin1String("D") || code == QLatin1String("N") || code == QLatin1String("I");
}

QString recordName(int question)
{
    return QStringLiteral("Record%1.txt").arg(question);
}

// One graded question: its record, the result row it scores and the message
// variable it fills.
struct GradedQuestion {
    // The numbers count from 1, and grade() subtracts 1 to index DABZ and the score cells. They
    // can differ: {2, 1, 2} writes Record2.txt from DABZ[1], scores the first cell and adds its
    // messages to OperErrorText2.
    int record;
    int row;
    int messages;
};

}  // namespace

GradingRun::GradingRun(GradingRunServices services) : m_services(services) {}

GradingRun::Procedure GradingRun::procedureFor(const QString& code)
{
    if (code == QLatin1String("T") || isThreeLevelCode(code))
        return Procedure::GradeOperAnswers;
    if (code == QLatin1String("C") || code == QLatin1String("V") || code == QLatin1String("B")
        || code == QLatin1String("P"))
        return Procedure::GradeLanguageAnswers;
    if (code == QLatin1String("A"))
        return Procedure::LoadAccessKeys;
    return Procedure::None;
}

// The codes answered here must match those that procedureFor() sends to grade(), because grade()
// returns without a message when the name is empty.
QString GradingRun::entryPointFor(const QString& code)
{
    if (code == QLatin1String("T"))
        return QStringLiteral("C2_Gradix");
    if (isThreeLevelCode(code))
        return QStringLiteral("C3_Gradix");
    if (code == QLatin1String("C"))
        return QStringLiteral("CAA_Gradix");
    if (code == QLatin1String("V"))
        return QStringLiteral("JAVA_Gradix");
    if (code == QLatin1String("B"))
        return QStringLiteral("VB_Gradix");
    if (code == QLatin1String("P"))
        return QStringLiteral("VF_Gradix");
    return {};
}

void GradingRun::run(ScoreCells& scoreCells)
{
    switch (procedureFor(m_services.state.SubjectCode)) {
    case Procedure::GradeOperAnswers: GradeOperAnswers(scoreCells); break;
    case Procedure::GradeLanguageAnswers: GradeLanguageAnswers(scoreCells); break;
    case Procedure::LoadAccessKeys: LoadAccessKeys(scoreCells); break;
    case Procedure::None: break;
    }
}

void GradingRun::GradeOperAnswers(ScoreCells& scoreCells)
{
    grade(scoreCells);
}

void GradingRun::GradeLanguageAnswers(ScoreCells& scoreCells)
{
    grade(scoreCells);
}

QString GradingRun::tempFolder() const
{
    return m_services.paths.path(QStringLiteral("Temp"));
}

// Two outcomes travel separately. False with m_refused set means the run must stop; false with
// m_refused clear means Temp could not be made, and grade() then reports that for each question as
// a record that could not be written.
bool GradingRun::prepareTemp()
{
    const QString temp = tempFolder();
    if (!m_services.testModule.ClearExamFolder(temp)) {
        m_refused = true;
        return false;
    }
    const FolderReady made = m_services.testModule.MakeRealFolder(temp);
    m_refused = made == FolderReady::Refused;
    return made == FolderReady::Ready;
}

void GradingRun::removeTemp()
{
    m_services.testModule.ClearExamFolder(tempFolder());
}

// Returns a reference into the program state, so callers append in place. Any number other than 1
// or 2 selects the third text.
QString& GradingRun::errorText(int question)
{
    state::ProgramState& s = m_services.state;
    return question == 1 ? s.OperErrorText1 : question == 2 ? s.OperErrorText2 : s.OperErrorText3;
}

// The line break goes in front, so even the first message in an empty text starts on a new line.
void GradingRun::addMessage(int question, const QString& text)
{
    errorText(question) += crlf + text;
}

void GradingRun::grade(ScoreCells& scoreCells)
{
    state::ProgramState& s = m_services.state;
    const QString code = s.SubjectCode;
    const QString entryName = entryPointFor(code);
    if (entryName.isEmpty())
        return;
    const std::vector<GradedQuestion> questions = isThreeLevelCode(code)
        ? std::vector<GradedQuestion>{{2, 1, 2}}
        : std::vector<GradedQuestion>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};

    const bool tempReady = prepareTemp();
    if (m_refused)
        return;
    const QString temp = tempFolder();
    // The trailing slash is part of what the entry points expect, and the log's file name is
    // appended directly to it below.
    const QString candidateFolder = CandidateFolderPath(m_services.paths, s.ExamMode, s.TicketNumber) + u'/';

    platform::Result<OperPaperRow> row = s.DbConnection
        ? ReadOperPaperRow(*s.DbConnection, code, s.TopicID)
        : platform::Result<OperPaperRow>(platform::Error{QueryFailed, QStringLiteral("题库没有打开")});

    // Holds only questions whose key reached the disk. The others already have their message and
    // must not be graded against a missing or partial record.
    std::vector<GradedQuestion> written;
    for (const GradedQuestion& q : questions) {
        if (!row) {
            addMessage(q.messages, QStringLiteral("无法读取第 %1 套试题：%2").arg(s.TopicID).arg(row.error().message));
            continue;
        }
        QFile record(temp + u'/' + recordName(q.record));
        // The size check below compares bytes after the CP936 encoding, not characters, so a short
        // write is noticed.
        const QByteArray key = platform::cp936::encode(row->DABZ[size_t(q.record - 1)]);
        if (!tempReady || !record.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || record.write(key) != key.size()) {
            addMessage(q.messages, QStringLiteral("无法写入评分记录 %1").arg(recordName(q.record)));
            continue;
        }
        // Closing flushes Qt's write buffer; the library opens the file by its path and would
        // otherwise find it incomplete.
        record.close();
        written.push_back(q);
    }

    for (const GradedQuestion& q : written) {
        const GradingCall call =
            m_services.entryPoints.call(entryName, candidateFolder, temp + u'/' + recordName(q.record));
        if (!call.result) {
            addMessage(q.messages, call.failure);
            continue;
        }
        // For any result but 1 the log is left unread, and the score cell and messages keep what
        // they held.
        if (*call.result != 1)
            continue;
        // Every question's log is read from this same path, so it has to be taken in before the
        // next question is graded.
        QFile log(candidateFolder + QStringLiteral("Gradix.Log"));
        if (!log.open(QIODevice::ReadOnly)) {
            addMessage(q.messages, QStringLiteral("无法读取评分日志 Gradix.Log"));
            continue;
        }
        const platform::LogReading reading = platform::ReadGradingLog(log.readAll());
        scoreCells[size_t(q.row - 1)] = QString::number(reading.points);
        // The log's messages are appended as they are, without the line break that addMessage()
        // puts in front.
        errorText(q.messages) += reading.messages;
    }

    removeTemp();
}

void GradingRun::LoadAccessKeys(ScoreCells& scoreCells)
{
    state::ProgramState& s = m_services.state;
    prepareTemp();
    if (m_refused)
        return;
    const QString temp = tempFolder();
    if (!m_services.compress.ExtractArchive(temp + u'/',
                                            AnswerArchivePath(m_services.paths, s.SubjectCode, s.TopicID))) {
        // A failed extraction raises the same flag as a refused folder, and it does so before any
        // score cell is changed.
        m_refused = true;
        return;
    }
    // No entry point scores this subject, so the three cells are set to zero here.
    for (QString& cell : scoreCells)
        cell = QStringLiteral("0");

    std::vector<platform::FolderWalk::Entry> entries;
    m_services.testModule.walk().list(platform::localPath(temp), entries);
    for (const platform::FolderWalk::Entry& entry : entries) {
        const QString name = platform::fromLocalPath(entry.name);
        // Folders, links and other names are passed over, so only plain files lying in Temp itself
        // are read. The suffix must be lower case, while the prefix below may be in either case.
        const QFileInfo file(temp + u'/' + name);
        if (entry.folder || !file.isFile() || file.isSymLink()
            || !name.endsWith(QLatin1String(".txt"), Qt::CaseSensitive))
            continue;
        // Only the first four characters choose the question: "key2a.txt" gives "KEY2" and goes to
        // question 2, and "Key12.txt" goes to question 1. Several files for one question are
        // appended in the order of the listing.
        const QString head = name.left(4).toUpper();
        for (int question = 1; question <= 3; ++question) {
            if (head != QStringLiteral("KEY%1").arg(question))
                continue;
            QFile text(file.filePath());
            if (text.open(QIODevice::ReadOnly))
                addMessage(question, platform::trimBlanks(platform::cp936::decode(text.readAll())));
        }
    }
    removeTemp();
}

}  // namespace onmachine
