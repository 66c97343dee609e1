// RTF to QTextDocument and back for a document of about 200 KB of RTF.
#include "platform/RichText.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// This is a lower bound: the size is tested only between batches of 20 paragraphs, so the finished
// sample may pass it by up to one batch.
constexpr qsizetype kTargetRtfBytes = 200 * 1024;

// Question texts as the boxes hold them: Chinese and code, a few formatted runs per paragraph.
void fillDocument(QTextDocument& doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    QTextCharFormat code;
    code.setFontFamilies({QStringLiteral("Arial")});
    code.setFontPointSize(10.5);
    code.setFontUnderline(true);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The size test converts the whole document again each time, so the text grows by 20
    // paragraphs per test to keep the conversions few.
    for (int i = 0; platform::writeRtf(doc).size() < kTargetRtfBytes; ++i) {
        for (int k = 0; k < 20; ++k) {
            // The default format is passed explicitly because insertBlock() without one takes over
            // the current block's format, which would centre the whole batch.
            cursor.insertBlock(k == 0 ? centred : QTextBlockFormat());
            // The number runs on across batches: i = 2 and k = 3 give 43.
            cursor.insertText(QStringLiteral("第%1题 ").arg(i * 20 + k), bold);
            cursor.insertText(QStringLiteral("程序的功能是：从键盘输入一个字符串，统计其中字母的个数。"), plain);
            cursor.insertText(QStringLiteral("printf(\"%d\\n\", count);"), code);
            cursor.insertText(QStringLiteral("请改正程序中的错误，使它能得出正确的结果。\t注意：不得增行或删行。"), plain);
        }
    }
}

struct Sample {
    QTextDocument doc;
    QByteArray rtf;
    Sample()
    {
        fillDocument(doc);
        rtf = platform::writeRtf(doc);
    }
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// making the sample is not measured.
const Sample& sample()
{
    static const Sample s;
    return s;
}

void BM_ReadRtf(benchmark::State& state)
{
    const QByteArray& rtf = sample().rtf;
    QTextDocument doc;
    for (auto _ : state) {
        platform::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state)
{
    const QTextDocument& doc = sample().doc;
    // Kept outside the loop because the throughput is worked out from the bytes written, known
    // only after a conversion.
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray rtf = platform::writeRtf(doc);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_RtfToPlainText(benchmark::State& state)
{
    const QByteArray& rtf = sample().rtf;
    for (auto _ : state) {
        const QString text = platform::rtfToPlainText(rtf);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfToPlainText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
