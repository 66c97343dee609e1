// The answer replay's work on one graded paper: reading it from save\ (read,
// decode, split at the markers) and reading and laying it out in the replay's
// paper box, 7620 x 6480 twips, to the end of the layout.
//
// Each paper is written as the written paper writes it at marking: the body of
// SaveGradedPaper over 40 choice items and 20 fill-in items of two blanks,
// item texts of a usual length. The blanks make the difference:
//   one_blank_17000_cjk   one blank of 17,000 Chinese characters, the rest
//                         empty (8 bytes a character: 136 KB of the paper)
//   full_<kind>           every blank full, 32,767 characters of one kind:
//     u9fa6    a Chinese character code page 936 lacks, 9 bytes ("\u-24666?")
//     hangul   가, also 9 bytes, and the slowest to shape
//     cjk      一, 8 bytes ("\'d2\'bb")
//     ascii    "a": small, but each blank is one run without a place to break
// and papers no window writes, made by hand:
//   crafted_run_1mib        a body of one run of 1 MiB of "a", no place to break
//   crafted_random_at_cap   the header, then random bytes up to the cap
//   crafted_runs_to_bound   runs of 32,767 "a" (the longest an answer box
//                           takes) parted by spaces, up to the character bound
//   crafted_lines_to_bound  empty lines of plain text up to the bound of line
//                           ends
//   crafted_2m_lines        2 million empty lines of plain text, within the
//                           character bound, past the bound of line ends
//   crafted_2m_rtf_lines    the same lines as RTF paragraphs: 12 MB of "\par"
//   crafted_tall_type       7,000 paragraphs of 908-point type, too tall for
//                           the layout in their own size
// The counters say whether the replay reads the paper (read=0: passed over),
// whether it wraps the lines anywhere, and the size its text is shown in.
#include "errorbook/GradedPaperFolder.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/Paths.h"
#include "platform/ReadingBox.h"
#include "platform/Twips.h"
#include "written/GradedPaperFile.h"
#include "written/PaperMarking.h"
#include "written/SaveGradedPaper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <stdexcept>

namespace {

constexpr int kChoices = 40;
constexpr int kFillIns = 20;
constexpr int kBlanksPerItem = 2;
constexpr int kBoxes = kFillIns * kBlanksPerItem;

struct PaperCase {
    const char* name;
    QChar character;
    int filledBlanks;
    int length;
};

const PaperCase kCases[] = {
    {"one_blank_17000_cjk", QChar(0x4E00), 1, 17000},  // 8 bytes each
    {"full_u9fa6", QChar(0x9FA6), kBoxes, 32767},      // 9 bytes each
    {"full_hangul", QChar(0xAC00), kBoxes, 32767},     // 9 bytes each
    {"full_cjk", QChar(0x4E00), kBoxes, 32767},        // 8 bytes each
    {"full_ascii", QChar(u'a'), kBoxes, 32767},        // 1 byte each
};

struct CraftedCase {
    const char* name;
    QByteArray (*bytes)();
};

QByteArray craftedHeader()
{
    return written::GradedPaperFile::compose({QStringLiteral("0"), QStringLiteral("2026/3/7 12:34:56")}, {});
}

const CraftedCase kCrafted[] = {
    {"crafted_run_1mib",
     [] { return craftedHeader() + "{\\rtf1\\ansi\\ansicpg936 " + QByteArray(1 << 20, 'a') + "\\par }"; }},
    {"crafted_random_at_cap",
     [] {
         QByteArray bytes = craftedHeader();
         std::mt19937 random(20260307);
         while (bytes.size() < platform::filecap::kGradedPaper)
             bytes += char(random());
         return bytes;
     }},
    {"crafted_runs_to_bound",
     [] {
         QByteArray body = "{\\rtf1\\ansi\\ansicpg936 ";
         for (int i = 0; i < 60; ++i)
             body += QByteArray(errorbook::kAnswerBoxChars, 'a') + ' ';
         return craftedHeader() + body + "\\par }";
     }},
    {"crafted_lines_to_bound", [] { return craftedHeader() + QByteArray(errorbook::kMostPaperLines, '\n'); }},
    {"crafted_2m_lines", [] { return craftedHeader() + QByteArray(errorbook::kMostPaperChars - 100, '\n'); }},
    {"crafted_2m_rtf_lines",
     [] {
         return craftedHeader() + "{\\rtf1\\ansi\\ansicpg936 "
                + QByteArray("\\par\r\n").repeated(errorbook::kMostPaperChars - 100) + "}";
     }},
    {"crafted_tall_type",
     [] { return craftedHeader() + "{\\rtf1\\fs1816 " + QByteArray("a\\par ").repeated(7000) + "}"; }},
};

// A program folder holding the one graded paper of a case.
struct PaperFolder {
    QTemporaryDir dir;
    platform::AppPaths paths{dir.path()};
    QString path;

    explicit PaperFolder(const CraftedCase& c)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("save")));
        path = dir.filePath(QStringLiteral("save/1_sav.dat"));
        if (!platform::writeWholeFile(path, c.bytes()))
            throw std::runtime_error("cannot write the paper");
    }

    explicit PaperFolder(const PaperCase& c)
    {
        const QString stem =
            QStringLiteral("以下叙述中正确的是：程序设计语言的语法规则规定了标识符的构成与用法，")
                .repeated(4);
        const QString options =
            QStringLiteral("\r\nA）甲种说法\r\nB）乙种说法\r\nC）丙种说法\r\nD）丁种说法");
        written::MarkingResult result;
        std::vector<QString> choiceTexts;
        for (int i = 1; i <= kChoices; ++i) {
            choiceTexts.push_back(QString::number(i) + stem + options);
            result.choiceRows.push_back(
                {written::choiceRowName(i), QStringLiteral("B"), QStringLiteral("A"), false});
        }
        std::vector<written::BodyFillInItem> fillIns;
        for (int j = 0; j < kFillIns; ++j) {
            fillIns.push_back({QString::number(kChoices + j + 1) + stem + QStringLiteral("【1】【2】"),
                               QStringLiteral("【1】答案  【2】答案"), j * kBlanksPerItem + 1,
                               kBlanksPerItem});
        }
        for (int k = 1; k <= kBoxes; ++k) {
            const QString answer =
                k <= c.filledBlanks ? QString(c.length, c.character) : written::unansweredText();
            result.blankRows.push_back({written::blankRowName(k), QStringLiteral("答案"), answer, false});
        }
        const auto saved = written::SaveGradedPaper(paths, QDateTime(QDate(2026, 3, 7), QTime(12, 34, 56)),
                                                    QStringLiteral("0"),
                                                    written::gradedPaperBody(result, choiceTexts, fillIns));
        if (!saved)
            throw std::runtime_error(saved.error().message.toStdString());
        path = saved.value();
    }
};

std::optional<errorbook::SavedPaper> readPaper(const PaperFolder& saved)
{
    return errorbook::GradedPaperFolder(saved.paths).read(saved.path);
}

// What the replay does to show the paper: read it anew and, unless it is
// passed over, lay it out in its box wrapped as the replay wraps it.
bool view(platform::GuardedRichTextBox& box, const PaperFolder& saved)
{
    const auto paper = readPaper(saved);
    if (!paper)
        return false;
    box.setWordWrapMode(errorbook::bodyWrapMode(paper->body));
    platform::showRichText(&box, paper->body);
    return true;
}

void fileCounters(benchmark::State& state, const PaperFolder& saved)
{
    state.counters["file_bytes"] = double(QFileInfo(saved.path).size());
    state.counters["cap_bytes"] = double(platform::filecap::kGradedPaper);
    // 0: the replay passes the paper over.
    const auto paper = readPaper(saved);
    state.counters["read"] = paper.has_value();
    state.counters["wrap_anywhere"] =
        paper && errorbook::bodyWrapMode(paper->body) == QTextOption::WrapAnywhere;
}

template <typename Case> void Read(benchmark::State& state, const Case& c)
{
    const PaperFolder saved(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(readPaper(saved));
    fileCounters(state, saved);
}

template <typename Case> void ReadAndLayOut(benchmark::State& state, const Case& c)
{
    const PaperFolder saved(c);
    platform::GuardedRichTextBox box;
    box.setGeometry(platform::twipsRect(4080, 2175, 7620, 6480));
    box.setReadOnly(true);
    box.show();
    double height = 0;
    for (auto _ : state) {
        if (view(box, saved))
            height = box.document()->size().height();
        benchmark::DoNotOptimize(height);
        state.PauseTiming();
        box.clear();
        state.ResumeTiming();
    }
    fileCounters(state, saved);
    state.counters["layout_height_px"] = height;
    view(box, saved);
    // The size the text is shown in: the reader shrinks the fonts of a
    // document that could grow too tall for the layout.
    state.counters["shown_points"] = box.document()->begin().begin().fragment().charFormat().fontPointSize();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto add = [](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        benchmark::RegisterBenchmark((std::string("Read/") + c.name).c_str(), Read<Case>, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ReadAndLayOut/") + c.name).c_str(), ReadAndLayOut<Case>, c)
            ->Unit(benchmark::kMillisecond);
    };
    for (const PaperCase& c : kCases)
        add(c);
    for (const CraftedCase& c : kCrafted)
        add(c);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
