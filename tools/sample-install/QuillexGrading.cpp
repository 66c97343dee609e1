#include "QuillexGrading.h"

#include "OnMachineBank.h"
#include "QuillexBaseStep.h"
#include "SetArchives.h"
#include "platform/Cp936.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/QuillexConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

QString readText(const QString& path)
{
    if (!QFileInfo(path).isFile())
        fail(path, QStringLiteral("missing"));
    const QByteArray bytes = platform::readWholeFile(path);
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        fail(path, QStringLiteral("not UTF-8"));
    text.remove(QLatin1Char('\r'));
    if (platform::cp936::decode(platform::cp936::encode(text)) != text)
        fail(path, QStringLiteral("holds characters that code page 936 does not have"));
    return text;
}

std::array<int, 3> readMarks(const QString& path)
{
    static const std::array<QString, 3> keys{QStringLiteral("One_Value"), QStringLiteral("Two_Value"),
                                             QStringLiteral("Three_Value")};
    std::array<int, 3> marks{};
    static const QRegularExpression line(QStringLiteral("^(\\w+)=(\\d+)$"));
    for (const QString& l : readText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto m = line.match(l.trimmed());
        const auto key = m.hasMatch() ? std::find(keys.begin(), keys.end(), m.captured(1)) : keys.end();
        if (key == keys.end())
            fail(path,
                 QStringLiteral("line \"%1\" is not One_Value=<whole number> (or Two_, Three_)").arg(l));
        marks[size_t(key - keys.begin())] = m.captured(2).toInt();
    }
    if (std::find(marks.begin(), marks.end(), 0) != marks.end())
        fail(path, QStringLiteral("needs One_Value, Two_Value and Three_Value"));
    return marks;
}

QuillexGradingPaper readPaper(const QDir& dir, int number)
{
    QuillexGradingPaper paper;
    paper.number = number;
    paper.folder = dir.absolutePath();
    paper.fullMarks = readMarks(dir.filePath(QStringLiteral("marks.txt")));
    for (size_t q = 0; q < 3; ++q) {
        QString script = readText(dir.filePath(QStringLiteral("%1-script.txt").arg(q + 1)));
        while (script.endsWith(u'\n'))
            script.chop(1);
        paper.scripts[q] = script;
        const QString& file = quillexAnswerFiles()[q];
        paper.answers[q] = readText(dir.filePath(QStringLiteral("answer/") + file));
        paper.expectedOutputs[q] = readText(dir.filePath(
            QStringLiteral("expected/") + QFileInfo(file).completeBaseName() + QStringLiteral(".out")));
    }
    return paper;
}

void writeRows(const std::vector<QuillexGradingPaper>& papers, const QString& quillexDir)
{
    auto db = openQuillexDatabase(quillexDir);
    const platform::Status status = db->transaction([&papers](platform::Database& d) -> platform::Status {
        for (const QuillexGradingPaper& paper : papers) {
            QVariantList values;
            for (const QString& script : paper.scripts)
                values << QString::fromLatin1(platform::plainTextToRtf(script));
            for (int marks : paper.fullMarks)
                values << marks;
            values << paper.number;
            const auto changed = d.exec(QStringLiteral("UPDATE CC_Handle SET One_Answer = ?, Two_Answer = ?, "
                                                       "Three_Answer = ?, One_Value = ?, Two_Value = ?, "
                                                       "Three_Value = ? WHERE Copy_ID = ?"),
                                        values);
            if (!changed)
                return changed.error();
            if (changed.value() > 0)
                continue;
            const auto inserted =
                d.exec(QStringLiteral("INSERT INTO CC_Handle (One_Answer, Two_Answer, Three_Answer, "
                                      "One_Value, Two_Value, Three_Value, Copy_ID) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       values);
            if (!inserted)
                return inserted.error();
        }
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());
}

void writeArchives(const std::vector<QuillexGradingPaper>& papers, const QString& quillexDir)
{
    const QString password =
        simulator::quillexConfig(quillexDir).value(simulator::quillex_setting::ArchivePassword);
    if (password.isEmpty())
        throw std::runtime_error("Quillex.conf holds no archive password");
    const QDir resour(QDir(quillexDir).filePath(QStringLiteral("Resour")));
    for (const QuillexGradingPaper& paper : papers) {
        const QString top = quillexAnswerFolder(paper.number);
        std::vector<archive::ArchiveEntry> entries{{top + u'/', {}}};
        for (size_t q = 0; q < 3; ++q)
            entries.push_back({top + u'/' + quillexAnswerFiles()[q], candidateBytes(paper.answers[q])});
        writeSetArchive(resour.filePath(quillexAnswerArchive(paper.number)), entries, password);
    }
}

}  // namespace

const std::array<QString, 3>& quillexAnswerFiles()
{
    static const std::array<QString, 3> names{QStringLiteral("blank.c"), QStringLiteral("modi.c"),
                                              QStringLiteral("prog.c")};
    return names;
}

QString quillexAnswerFolder(int paper)
{
    return QStringLiteral("CC%1Ans").arg(paper, 3, 10, QLatin1Char('0'));
}

QString quillexAnswerArchive(int paper)
{
    return quillexAnswerFolder(paper) + QStringLiteral(".QYV");
}

std::vector<QuillexGradingPaper> loadQuillexGrading(const QString& contentDir)
{
    const QDir root(QDir(contentDir).filePath(QStringLiteral("quillex/CC")));
    if (!root.exists())
        fail(root.path(), QStringLiteral("missing"));
    static const QRegularExpression paperName(QStringLiteral("^\\d{3}$"));
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    std::vector<QuillexGradingPaper> papers;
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

void installQuillexGrading(const InstallContext& ctx)
{
    const std::vector<QuillexGradingPaper> papers = loadQuillexGrading(ctx.contentDir);
    writeRows(papers, ctx.quillexDir);
    writeArchives(papers, ctx.quillexDir);
}

InstallStep quillexGradingStep()
{
    return {"Quillex grading scripts, full marks and answer archives of subject CC", &installQuillexGrading};
}

}  // namespace sample
