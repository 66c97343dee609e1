// libFuzzer target: any bytes standing as a graded paper in save\ go through
// the replay's reading pass and, when readable, have their body laid out as
// the replay shows it. Nothing may crash, hang or grow without bound; what is
// read from the file equals what the format rule gives for its bytes, unless
// its text is too long for a paper or has too many line ends, and the parts
// it gives put together are the whole text again.
// Inputs go up to the graded-paper cap (16 MiB) unless -max_len says
// otherwise: the largest file the replay reads. What it lays out has at most
// errorbook::kMostPaperChars characters of text and errorbook::kMostPaperLines
// line ends.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   graded_paper_fuzz -dict=tests/errorbook/GradedPaperFuzz.dict -timeout=10 -max_total_time=600 CORPUS_DIR
#include "errorbook/GradedPaperFolder.h"
#include "fakes/FuzzDefaults.h"
#include "platform/Cp936.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using written::GradedPaperFile;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A program folder whose one saved paper the target rewrites for every input.
struct Place {
    QTemporaryDir dir;
    platform::AppPaths paths{dir.path()};
    QString paper;
    Place()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("save")));
        paper = dir.filePath(QStringLiteral("save/1_sav.dat"));
    }
};

const Place& place()
{
    static const Place p;
    return p;
}

}  // namespace

// The font library keeps what it loaded for the layout to the end of the
// process; the leak check at exit is not about it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t(platform::filecap::kGradedPaper));
    // The layout needs fonts, and so an application; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication app(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const Place& p = place();
    QFile file(p.paper);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        fail("cannot write the paper");
    file.close();

    const errorbook::GradedPaperFolder folder(p.paths);
    const auto read = folder.read(p.paper);
    const auto parsed = GradedPaperFile::parse(input);
    if (!parsed) {
        if (read || !folder.list().empty())
            fail("the reading pass reads what the format rule cannot");
        return 0;
    }
    // The reading pass skips the RTF of a body no longer than the bounds.
    const QString text = platform::rtfToPlainText(parsed->body);
    if (text.size() > parsed->body.size())
        fail("the body shows more characters than its RTF has");
    const bool tooLong = parsed->header.size() + text.size() > errorbook::kMostPaperChars
                         || platform::lineEnds(text) > errorbook::kMostPaperLines;
    if (read.has_value() == tooLong || folder.list().size() != (tooLong ? 0u : 1u))
        fail("the reading pass and the format rule disagree");

    // The parts are the text: header before the marker, the title, the body.
    const QString& title = parsed->title;
    if (!parsed->header.endsWith(title) || title.contains(GradedPaperFile::separator()))
        fail("the title is not the text between marker and separator");
    const QString front = parsed->header.left(parsed->header.size() - title.size());
    if (front.contains(GradedPaperFile::marker()) || front.contains(GradedPaperFile::separator()))
        fail("the header holds a marker before the first");
    if (front + GradedPaperFile::marker() + title + GradedPaperFile::separator() + parsed->body
        != platform::cp936::decode(input))
        fail("the parts do not make the whole text");

    if (tooLong)
        return 0;
    if (read->title != parsed->title || read->header != parsed->header || read->body != parsed->body)
        fail("the reading pass gives other parts than the format rule");

    // Shown as the replay shows it: read into a document wrapped as the
    // replay wraps it and laid out at the width of its box.
    QTextDocument doc;
    QTextOption wrap = doc.defaultTextOption();
    wrap.setWrapMode(errorbook::bodyWrapMode(parsed->body));
    doc.setDefaultTextOption(wrap);
    platform::readRtf(parsed->body, doc);
    doc.setTextWidth(508);
    if (doc.size().height() < 0)
        fail("negative layout height");
    return 0;
}
