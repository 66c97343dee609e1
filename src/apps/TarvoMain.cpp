// Tarvo's composition root: the real services, the window registry and the
// main menu, whose load runs the start-up.
#include "TarvoWindows.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "media/MovieModule.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/SetPreparation.h"
#include "onmachine/TestModule.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/FolderGuard.h"
#include "platform/InstanceLock.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "platform/RandomSource.h"
#include "platform/RegistryNavigator.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/VizurSettings.h"
#include "platform/WindowRegistry.h"
#include "shell/FunctionForm.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setUpProgramLook(app);

    const QString programDir = platform::executableDir();
    const platform::ProgramConfig config = state::tarvoConfig(programDir);
    const platform::AppPaths paths = state::tarvoPaths(programDir, config);

    platform::QtDialogs dialogs;
    platform::DesktopLauncher launcher;
    platform::UserSettings userSettings(
        platform::UserSettings::defaultPath(platform::VizurSettings::application()));
    state::GerneralModule gm(config, paths, dialogs, userSettings);
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs);
    platform::WindowRegistry windows;
    platform::InstanceLock instance(platform::InstanceLock::defaultPath(QStringLiteral("Tarvo")));

    // The main menu is loaded once and never unloaded.
    QPointer<shell::FunctionForm> menu = new shell::FunctionForm(
        {gm, launcher, pictures, windows, [&instance] { return !instance.tryLock(); }});
    windows.registerWindow(QStringLiteral("FunctionForm"), [menu] { return menu.data(); });
    // Loaded under its name from the start, so that the modules hide it and
    // find it hidden by name.
    windows.window(QStringLiteral("FunctionForm"));
    platform::RegistryNavigator navigator(windows);
    platform::SystemClock clock;
    platform::SeededRandom random;
    archive::ZipArchiveBackend archiveBackend;
    // Emptying and unpacking change nothing outside HOLVA and the program's Temp.
    const platform::FolderWalk folderWalk = platform::programFolderWalk(paths);
    onmachine::TestModule testModule(dialogs, [&gm] { return int(gm.KeepFilesMode); }, folderWalk);
    archive::CompressModule compress(onmachine::TarvoCompressSettings(gm, archiveBackend, folderWalk));
    // Loaded at their first call and kept until the program ends.
    onmachine::LibraryEntryPoints gradingLibraries(paths);
    media::ModuleMoviePlayerFactory moviePlayers(QDir(programDir).filePath(media::movieModuleFileName()));
    apps::registerTarvoWindows({gm, paths, dialogs, launcher, pictures, windows, navigator, clock, random,
                                testModule, compress, gradingLibraries, moviePlayers});

    menu->Form_Load();
    menu->show();
    const int code = app.exec();
    delete menu;
    return code;
}
