// A driver for looking at the written paper under an X server until the set
// pickers open it: opens a paper of a staged program folder, answers part of
// it, marks it, and after each stage runs "import -window root" into the
// output folder. Not a test; run it by hand:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/tests/written/written_paper_preview build/dist/Tarvo 1
//   /tmp/shots
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/PictureButton.h"
#include "platform/QtDialogs.h"
#include "platform/RegistryNavigator.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"
#include "written/PaperOpener.h"
#include "written/choicefrm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Saves a picture of the whole X root window under the given name and prints its path. It needs
// the "import" program of ImageMagick on the search path; the exit code is not looked at, so the
// path is printed even when no picture was made.
void shoot(const QString& folder, const QString& name)
{
    // Runs the event loop for a while so that pending painting reaches the screen before the
    // picture is taken.
    QTest::qWait(800);
    const QString file = QDir(folder).filePath(name);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    std::printf("%s\n", qPrintable(file));
    // Flushed at once, so the paths show up as they come even when the output goes into a pipe.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Exactly three arguments after the program name; anything else prints the usage and returns
    // 2.
    if (argc != 4) {
        std::fprintf(stderr, "usage: written_paper_preview <program folder> <set> <output folder>\n");
        return 2;
    }
    // Set up before any window exists, so that the windows are built with the mapped faces.
    platform::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    const QString programDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const qint32 set = QString::fromLocal8Bit(argv[2]).toInt();
    const QString out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(out);

    const platform::ProgramConfig config = state::tarvoConfig(programDir);
    const platform::AppPaths paths = state::tarvoPaths(programDir, config);
    platform::QtDialogs dialogs;
    // Settings go into a temporary folder that is removed at the end, which keeps the run away
    // from the user's own settings file.
    QTemporaryDir home;
    platform::UserSettings settings(home.filePath(QStringLiteral("Vizur.ini")));
    state::GerneralModule gm(config, paths, dialogs, settings);
    auto db = platform::Database::open(paths.path(QStringLiteral("data\\Ziruvad.mdb")),
                                       config.value(state::tarvo_setting::DatabasePassword));
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error().message));
        return 1;
    }
    // The module takes over the database here, and the loading calls and the opening of the paper
    // come after it.
    gm.DbConnection = std::move(db.value());
    gm.LoadLevelFile();
    gm.LoadPenPaperCount();
    gm.FillYearPaperNames();
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs);
    platform::SystemClock clock;
    platform::WindowRegistry registry;
    platform::RegistryNavigator windows(registry);
    QWidget menu;
    registry.registerWindow(QStringLiteral("FunctionForm"), [&menu] { return &menu; });
    // The factory captures locals of main by reference, so the registry must not make a paper once
    // these are gone.
    registry.registerWindow(QStringLiteral("choicefrm"), [&] {
        return new written::choicefrm({gm, windows, pictures, clock});
    });

    // No message is printed here when the opening fails; the exit code 1 is the sign.
    if (!written::OpenWrittenPaper(gm, windows, set, written::AnswersButton::AsLoaded))
        return 1;
    auto* paper = dynamic_cast<written::choicefrm*>(registry.window(QStringLiteral("choicefrm")));
    shoot(out, QStringLiteral("1-fresh.png"));

    // Part of the paper answered: a letter for the first 14 choice items, the first blanks typed.
    for (int i = 1; i <= 14 && i <= int(paper->paper().choiceItems.size()); ++i) {
        // Spreads the letters over the items: item 1 gives 3 % 4 = 3, D; item 2 gives 2, C; item 3
        // gives 1, B; item 4 gives 0, A.
        const char letter = "ABCD"[(i * 3) % 4];
        QTest::mouseClick(
            paper->findChild<QLabel*>(QStringLiteral("Label%1(%2)").arg(QLatin1Char(letter)).arg(i)),
            Qt::LeftButton);
    }
    // Eight ticks by hand move the clock on without waiting, from 90:00 to about 89:52.
    for (int i = 0; i < 8; ++i)
        paper->tick();
    shoot(out, QStringLiteral("2-answered.png"));
    const QStringList typed{QStringLiteral("A"), QStringLiteral("D"),  QStringLiteral("24"),
                            QStringLiteral("2"), QStringLiteral("15"), QStringLiteral("a[i]")};
    for (int k = 0; k < typed.size(); ++k) {
        // The paper may have fewer boxes than there are texts, so a box that does not exist is
        // passed over.
        if (auto* box = paper->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(k)))
            box->setText(typed[k]);
    }
    paper->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(14);
    if (auto* box = paper->findChild<QLineEdit*>(QStringLiteral("Text1(5)")))
        box->setFocus();
    shoot(out, QStringLiteral("3-answered-fill-in.png"));

    // Marking is reached through the real button, as a user would do it, and it also writes the
    // graded paper.
    QTest::mouseClick(paper->findChild<platform::PictureButton*>(QStringLiteral("zidongpingfen")),
                      Qt::LeftButton);
    shoot(out, QStringLiteral("4-marked.png"));
    // Shows where the graded paper went; the line is empty if the save failed.
    std::printf("%s\n", qPrintable(paper->savedPath()));
    return 0;
}
