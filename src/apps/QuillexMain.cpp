// Quillex's composition root: the real services, the window registry and the
// start form, whose load runs the start-up.
#include "archive/CompressModule.h"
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
#include "simulator/FrmTxt.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvAboutFrm.h"
#include "simulator/QyvEvaluationForm.h"
#include "simulator/QyvExtractFrm.h"
#include "simulator/QyvLoginForm.h"
#include "simulator/QyvMain.h"
#include "simulator/QyvMainForm.h"
#include "simulator/QyvNoticeForm.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/QyvSubjectForm.h"
#include "simulator/QyvTipForm.h"
#include "simulator/QyvTopicForm.h"
#include "simulator/TestDirectory.h"
#include "simulator/written/WrittenWindows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

// Objects are declared in dependency order: later ones are built from earlier ones, and many
// window factories capture main's locals by reference. Those locals therefore have to stay in this
// scope until the event loop has ended.
int main(int argc, char** argv)
{
    // Has to exist before the translator is installed and before the first widget is created.
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    // Supplies Chinese texts for Qt's own dialogs and buttons. When the catalogue cannot be
    // loaded, the program goes on with Qt's built-in texts.
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    platform::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    const QString programDir = platform::executableDir();
    const platform::ProgramConfig config = simulator::quillexConfig(programDir);
    const platform::AppPaths paths = simulator::quillexPaths(programDir, config);

    platform::QtDialogs dialogs;
    platform::DesktopLauncher launcher;
    platform::UserSettings userSettings(
        platform::UserSettings::defaultPath(platform::VizurSettings::application()));
    simulator::GerneralModule gm(config, paths, dialogs, userSettings);
    // Picture names are resolved through paths, which the lambda holds by reference.
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs,
                                        simulator::quillexCaption());
    platform::WindowRegistry windows;

    // The start form is loaded once and never unloaded.
    QPointer<simulator::QyvMain> start = new simulator::QyvMain({gm, launcher, pictures, windows});
    // Unlike the factories below, this one hands back the existing form instead of building one.
    // The copied QPointer makes it yield null once the form has been destroyed.
    windows.registerWindow(QStringLiteral("QyvMain"), [start] { return start.data(); });
    // The other windows are registered here as they are built.
    windows.registerWindow(QStringLiteral("QyvAboutFrm"), [&gm] { return new simulator::QyvAboutFrm(gm); });
    // Wraps the registry declared above. The written-test windows receive it through the bundle on
    // the next line, so it must come before them.
    platform::RegistryNavigator navigator(windows);
    // Captured by value, so each of the four factories below keeps its own copy of the bundle.
    const simulator::WrittenServices written{gm, pictures, navigator};
    windows.registerWindow(QStringLiteral("QyvPenForm"),
                           [written] { return new simulator::QyvPenForm(written); });
    windows.registerWindow(QStringLiteral("QyvChFrm"),
                           [written] { return new simulator::QyvChFrm(written); });
    windows.registerWindow(QStringLiteral("QyvCmFrm"),
                           [written] { return new simulator::QyvCmFrm(written); });
    windows.registerWindow(QStringLiteral("QyvScFrm"),
                           [written] { return new simulator::QyvScFrm(written); });

    // Ending the development tool before a test and before grading.
    platform::ProcProcessTerminator processes;
    archive::ZipArchiveBackend archiveBackend;
    // The blanket reference capture means processes, launcher and archiveBackend are looked up in
    // main when the window is requested, not when it is registered.
    windows.registerWindow(QStringLiteral("QyvEvaluationForm"), [&] {
        auto* form =
            new simulator::QyvEvaluationForm({gm, pictures, windows, processes, launcher, archiveBackend});
        // Loading happens inside the factory, so the load work is finished before the registry
        // gets the pointer. The other factories here leave loading to whoever asks for the window.
        form->Form_Load();
        return form;
    });

    // The on-machine test: entry, login, notice, fixed-paper dialog, test
    // window with its analysis, timer bar and grading cover; the written-paper dialog.
    platform::SeededRandom random;
    // The factories below capture this bundle by reference, unlike the written one above, so it
    // must not move into a narrower scope.
    const simulator::QyvServices services{gm, pictures, windows, launcher, random, processes};
    // Emptying and unpacking change nothing outside HOLVA and the program's Temp.
    const platform::FolderWalk folderWalk = platform::programFolderWalk(paths);
    const platform::RegistryStandIn registry(platform::registryFilePath(paths, config));
    // Nothing is unpacked at this point. Each call builds a new CompressModule and TestDirectory,
    // looks up the archive password setting at that moment, and returns what PrepareTestDir
    // reports.
    const auto prepareTestDir = [&] {
        archive::CompressModule compress({archiveBackend,
                                          dialogs,
                                          gm.requiredSetting(simulator::quillex_setting::ArchivePassword),
                                          {},
                                          &folderWalk});
        // Declared after compress because it works through it; both last only for the one call.
        // The same folderWalk goes to each of them.
        simulator::TestDirectory directory(folderWalk, compress, dialogs);
        return simulator::PrepareTestDir(gm, directory);
    };
    windows.registerWindow(QStringLiteral("QyvMainForm"),
                           [&] { return new simulator::QyvMainForm(services); });
    windows.registerWindow(QStringLiteral("QyvLoginForm"),
                           [&] { return new simulator::QyvLoginForm(services); });
    windows.registerWindow(QStringLiteral("QyvNoticeForm"),
                           [&] { return new simulator::QyvNoticeForm(services); });
    windows.registerWindow(QStringLiteral("QyvTopicForm"), [&] { return new simulator::QyvTopicForm(gm); });
    windows.registerWindow(QStringLiteral("QyvExtractFrm"),
                           [&] { return new simulator::QyvExtractFrm(services); });
    windows.registerWindow(QStringLiteral("QyvTipForm"), [&] { return new simulator::QyvTipForm(services); });
    // The name comes from the class itself, so it is not repeated here as a literal.
    windows.registerWindow(simulator::QyvScreenForm::name(),
                           [&] { return new simulator::QyvScreenForm(gm, windows); });
    windows.registerWindow(QStringLiteral("QyvSubjectForm"), [&] {
        return new simulator::QyvSubjectForm({services, folderWalk, registry, prepareTestDir});
    });
    windows.registerWindow(QStringLiteral("FrmTxt"), [&] { return new simulator::FrmTxt(services); });

    // Runs after the registrations so that a window asked for by name during start-up can be
    // found.
    start->Form_Load();
    start->show();
    const int code = app.exec();
    // The form is created with no parent shown here, so it is deleted by hand while the
    // QApplication and the services passed to it still exist. If it has already gone, the QPointer
    // is null and the delete does nothing.
    delete start;
    return code;
}
