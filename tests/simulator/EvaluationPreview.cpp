// A driver for looking at the evaluation window under an X server: grades a
// paper of a staged Quillex folder with the reference answers of content/
// (modi.c left out, so its question shows messages), then runs
// "import -window root" after each stage. Not a test; run it by hand:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/tests/simulator/evaluation_preview build/dist/Quillex
//   content 2 /tmp/shots
#include "OnMachineBank.h"
#include "QuillexGrading.h"
#include "archive/ZipArchiveBackend.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Launcher.h"
#include "platform/PictureButton.h"
#include "platform/Processes.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvEvaluationForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Takes a picture of the whole root window, so whatever else is on the screen gets in too. Needs
// ImageMagick's import command on the path.
void shoot(const QString& folder, const QString& name)
{
    // qWait keeps the event loop running, so pending show and paint events are handled before the
    // picture is taken; a plain sleep would hold them up.
    QTest::qWait(800);
    const QString file = QDir(folder).filePath(name);
    // execute() returns only when import has finished, so the next click cannot change the window
    // halfway through a picture.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    std::printf("%s\n", qPrintable(file));
    // Output to a pipe is buffered, so without the flush the paths could appear long after their
    // pictures.
    std::fflush(stdout);
}

// Prints each message instead of waiting on a box.
class PrintedDialogs final : public platform::Dialogs {
public:
    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        std::printf("[%s] %s\n", qPrintable(request.caption), qPrintable(request.text));
        return platform::MsgAnswer::Ok;
    }
    std::optional<QString> openFile(const platform::OpenFileRequest&) override { return std::nullopt; }
};

// Starts nothing: programs and links are reported as not started, while a folder counts as opened
// once its path is printed.
class PrintedLauncher final : public platform::Launcher {
public:
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }
    bool openFolder(const QString& folder) override
    {
        std::printf("open folder %s\n", qPrintable(folder));
        return true;
    }
    bool openUrl(const QString&) override { return false; }
};

// The settings module, with the per-user settings when it takes them.
template <class Module>
std::unique_ptr<Module> makeModule(const platform::ProgramConfig& config, const platform::AppPaths& paths,
                                   platform::Dialogs& dialogs, platform::UserSettings& user)
{
    // The condition depends on the template parameter, so the branch not taken is never
    // instantiated and the driver builds with either constructor. In a plain function both calls
    // would have to compile.
    if constexpr (std::is_constructible_v<Module, platform::ProgramConfig, platform::AppPaths,
                                          platform::Dialogs&, platform::UserSettings&>)
        return std::make_unique<Module>(config, paths, dialogs, user);
    else
        return std::make_unique<Module>(config, paths, dialogs);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program name counts as well, so four arguments make five.
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: evaluation_preview <Quillex folder> <content folder> <paper> <output folder>\n");
        return 2;
    }
    // Fonts are settled before the first widget exists, so the form is built with them from the
    // start.
    platform::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    const QString programDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString content = QString::fromLocal8Bit(argv[2]);
    const qint32 paper = QString::fromLocal8Bit(argv[3]).toInt();
    const QString out = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(out);

    // Removed with everything in it when main returns: the candidate folder and the user settings
    // are gone afterwards, and only the pictures in the output folder stay.
    QTemporaryDir holvaRoot;
    const platform::ProgramConfig config = simulator::quillexConfig(programDir);
    const platform::AppPaths paths(programDir, holvaRoot.path());
    PrintedDialogs dialogs;
    PrintedLauncher launcher;
    platform::UserSettings userSettings(holvaRoot.filePath(QStringLiteral("Vizur.ini")));
    const auto module = makeModule<simulator::GerneralModule>(config, paths, dialogs, userSettings);
    simulator::GerneralModule& gm = *module;
    // Has to come before TicketNumber is used below, since loading the subject sets the ticket
    // that names the candidate folder.
    gm.LoadSubjectFile();
    gm.OpenDatabase();
    // Mode and paper are set by hand because no start form runs here; loading the subject leaves
    // both at 0.
    gm.OperMode = 1;
    gm.PaperNumber = paper;

    const QString candidate = simulator::candidateFolderPath(paths, gm.TicketNumber);
    QDir().mkpath(candidate);
    // The papers are held here: a reference into the returned vector would outlive it.
    const std::vector<sample::QuillexGradingPaper> papers = sample::loadQuillexGrading(content);
    // Papers count from 1 and the vector from 0, so paper 2 is element 1. at() throws for a number
    // beyond the papers, and also for 0, which is what toInt() gives for text that is no number.
    const sample::QuillexGradingPaper& reference = papers.at(size_t(paper - 1));
    for (size_t q : {size_t(0), size_t(2)}) {
        QFile file(candidate + u'/' + sample::quillexAnswerFiles()[q]);
        if (file.open(QIODevice::WriteOnly))
            file.write(sample::candidateBytes(reference.answers[q]));
    }

    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs);
    platform::WindowRegistry windows;
    platform::ProcProcessTerminator processes;
    archive::ZipArchiveBackend archives;
    // An empty widget registered under the start window's name, so that a lookup of QyvMain yields
    // a window without the real form.
    QWidget start;
    windows.registerWindow(QStringLiteral("QyvMain"), [&start] { return &start; });
    windows.registerWindow(QStringLiteral("QyvEvaluationForm"), [&] {
        auto* form = new simulator::QyvEvaluationForm({gm, pictures, windows, processes, launcher, archives});
        // Loading inside the factory means that whoever gets the form from the registry gets it
        // already loaded.
        form->Form_Load();
        return form;
    });
    auto* form = windows.windowAs<simulator::QyvEvaluationForm>(QStringLiteral("QyvEvaluationForm"));
    // There is no app.exec(): events are handled only during the waits in shoot() and the
    // simulated clicks.
    form->show();
    shoot(out, QStringLiteral("1-collapsed.png"));
    // Controls are found by object name, so renaming one in the form breaks the driver here.
    QTest::mouseClick(form->findChild<platform::PictureButton*>(QStringLiteral("PicAnswer")), Qt::LeftButton);
    shoot(out, QStringLiteral("2-expanded.png"));
    auto* list = form->findChild<QTreeWidget*>(QStringLiteral("OperScoreListView"));
    // Emits the list's own signal, which avoids working out where the row lies on screen. Row 1 is
    // the second question, the one without an answer file.
    Q_EMIT list->itemClicked(list->topLevelItem(1), 0);
    shoot(out, QStringLiteral("3-question-2.png"));
    QTest::mouseClick(form->findChild<platform::PictureButton*>(QStringLiteral("EndCommand")),
                      Qt::LeftButton);
    // The folder name is appended directly, so holvaDir() has to end in a separator. The listing
    // must happen before main returns, because the folder lies in the temporary directory.
    std::printf(
        "%s\n",
        qPrintable(QDir(paths.holvaDir() + QStringLiteral("答案")).entryList(QDir::Files).join(u' ')));
    return 0;
}
