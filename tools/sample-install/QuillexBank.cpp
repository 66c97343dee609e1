#include "QuillexBank.h"

#include "OnMachineBank.h"
#include "QuestionDatabase.h"
#include "QuillexBaseStep.h"
#include "SetArchives.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

const QString kCode = QStringLiteral("CC");

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

QString richText(const QString& plain)
{
    // The writer emits 7-bit RTF (code page 936 as \'xx escapes).
    return QString::fromLatin1(platform::plainTextToRtf(plain));
}

QuillexPaper readPaper(const QDir& dir, int number)
{
    QuillexPaper paper;
    paper.number = number;
    paper.folder = dir.absolutePath();
    for (int q = 0; q < 3; ++q) {
        const QString n = QString::number(q + 1);
        paper.texts[size_t(q)] = readContentText(dir.filePath(n + QStringLiteral("-text.txt")));
        paper.analyses[size_t(q)] = readContentText(dir.filePath(n + QStringLiteral("-analysis.txt")));
        const QString& file = quillexQuestionFiles()[size_t(q)];
        paper.files.emplace_back(file, readContentText(dir.filePath(QStringLiteral("question/") + file)));
    }
    return paper;
}

void writeRows(const std::vector<QuillexPaper>& papers, const QString& quillexDir)
{
    auto db = openQuillexDatabase(quillexDir);
    const platform::Status status = db->transaction([&papers](platform::Database& d) -> platform::Status {
        for (const QuillexPaper& paper : papers) {
            QVariantList values;
            for (const QString& t : paper.texts)
                values << richText(t);
            for (const QString& a : paper.analyses)
                values << richText(a);
            values << paper.number;
            const auto changed =
                d.exec(QStringLiteral("UPDATE CC_Handle SET One_questions = ?, Two_questions = ?, "
                                      "Three_questions = ?, One_Analysis = ?, Two_Analysis = ?, "
                                      "Three_Analysis = ? WHERE Copy_ID = ?"),
                       values);
            if (!changed)
                return changed.error();
            if (changed.value() > 0)
                continue;
            const auto inserted =
                d.exec(QStringLiteral("INSERT INTO CC_Handle (One_questions, Two_questions, Three_questions, "
                                      "One_Analysis, Two_Analysis, Three_Analysis, Copy_ID) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       values);
            if (!inserted)
                return inserted.error();
        }
        const auto removed = d.exec(QStringLiteral("DELETE FROM CC_Handle WHERE Copy_ID < 1 OR Copy_ID > ?"),
                                    {int(papers.size())});
        if (!removed)
            return removed.error();
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());
}

void writeArchives(const std::vector<QuillexPaper>& papers, const QString& quillexDir)
{
    const QString password =
        simulator::quillexConfig(quillexDir).value(simulator::quillex_setting::ArchivePassword);
    if (password.isEmpty())
        throw std::runtime_error("Quillex.conf holds no archive password");
    QDir resour(QDir(quillexDir).filePath(QStringLiteral("Resour")));
    for (const QuillexPaper& paper : papers) {
        const QString top = simulator::questionFolderName(kCode, paper.number);
        std::vector<archive::ArchiveEntry> entries{{top + u'/', {}}};
        for (const auto& [name, text] : paper.files)
            entries.push_back({top + u'/' + name, candidateBytes(text)});
        writeSetArchive(resour.filePath(simulator::questionArchiveName(kCode, paper.number)), entries,
                        password);
    }
    // Archives of papers no longer in content/ would be drawn by nothing; they go.
    const QRegularExpression name(QStringLiteral("^CC(\\d{3,})Que\\.QYV$"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& file : resour.entryList(QDir::Files)) {
        const auto m = name.match(file);
        if (m.hasMatch() && m.captured(1).toInt() > int(papers.size()))
            resour.remove(file);
    }
}

}  // namespace

const std::array<QString, 3>& quillexQuestionFiles()
{
    static const std::array<QString, 3> names{QStringLiteral("blank.c"), QStringLiteral("modi.c"),
                                              QStringLiteral("prog.c")};
    return names;
}

std::vector<QuillexPaper> loadQuillexBank(const QString& contentDir)
{
    const QDir root(QDir(contentDir).filePath(QStringLiteral("quillex/CC")));
    if (!root.exists())
        fail(root.path(), QStringLiteral("missing"));
    static const QRegularExpression paperName(QStringLiteral("^\\d{3}$"));
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    std::vector<QuillexPaper> papers;
    for (const QString& n : names) {
        if (!paperName.match(n).hasMatch())
            fail(root.filePath(n), QStringLiteral("a paper folder is named by its three-digit number"));
        const int expected = int(papers.size()) + 1;
        if (n.toInt() != expected)
            fail(root.filePath(n), QStringLiteral("paper %1 expected here: papers run from 001 without gaps")
                                       .arg(expected, 3, 10, QLatin1Char('0')));
        papers.push_back(readPaper(QDir(root.filePath(n)), expected));
    }
    if (papers.empty())
        fail(root.path(), QStringLiteral("holds no paper"));
    return papers;
}

void installQuillexBank(const InstallContext& ctx)
{
    const std::vector<QuillexPaper> papers = loadQuillexBank(ctx.contentDir);
    writeRows(papers, ctx.quillexDir);
    writeArchives(papers, ctx.quillexDir);
    const QString count = QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountHand.Qyv"));
    if (!platform::writeWholeFile(
            count, simulator::subjectfile::makeSubjectFile(QByteArray::number(qulonglong(papers.size())),
                                                           kCode.toLatin1())))
        throw std::runtime_error("cannot write " + count.toStdString());
}

InstallStep quillexBankStep()
{
    return {"Quillex on-machine papers of subject CC", &installQuillexBank};
}

}  // namespace sample
