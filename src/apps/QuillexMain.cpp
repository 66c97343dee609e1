// Quillex's composition root: the real services, the window registry and the
// start form, whose load runs the start-up.
#include "QuillexWindows.h"
#include "archive/ZipArchiveBackend.h"
#include "platform/FolderGuard.h"
#include "platform/Fonts.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/ProfileIni.h"
#include "platform/QtDialogs.h"
#include "platform/RandomSource.h"
#include "platform/RegistryNavigator.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/VizurSettings.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvMain.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setUpProgramLook(app);

    const QString programDir = platform::executableDir();
    const platform::ProgramConfig config = simulator::quillexConfig(programDir);
    const platform::AppPaths paths = simulator::quillexPaths(programDir, config);

    platform::QtDialogs dialogs;
    platform::DesktopLauncher launcher;
    platform::UserSettings userSettings(
        platform::UserSettings::defaultPath(platform::VizurSettings::application()));
    simulator::GerneralModule gm(config, paths, dialogs, userSettings);
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs,
                                        simulator::quillexCaption());
    platform::WindowRegistry windows;

    // The start form is loaded once and never unloaded.
    QPointer<simulator::QyvMain> start = new simulator::QyvMain({gm, launcher, pictures, windows});
    windows.registerWindow(QStringLiteral("QyvMain"), [start] { return start.data(); });
    platform::RegistryNavigator navigator(windows);
    platform::SeededRandom random;
    // Ending the development tool before a test and before grading.
    platform::ProcProcessTerminator processes;
    archive::ZipArchiveBackend archiveBackend;
    // Emptying and unpacking change nothing outside HOLVA and the program's Temp.
    const platform::FolderWalk folderWalk = platform::programFolderWalk(paths);
    const platform::RegistryStandIn registry(platform::registryFilePath(paths, config));
    apps::registerQuillexWindows({gm, pictures, windows, navigator, launcher, random, processes,
                                  archiveBackend, folderWalk, registry});

    start->Form_Load();
    // Shown by name, so that the registry holds it loaded and hides it by name too.
    windows.show(QStringLiteral("QyvMain"));
    const int code = app.exec();
    delete start;
    return code;
}
