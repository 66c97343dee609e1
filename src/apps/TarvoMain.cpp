// Tarvo's composition root: the real services, the window registry and the
// main menu, whose load runs the start-up.
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "media/MoviePath.h"
#include "media/QtMoviePlayer.h"
#include "media/StudyNoteStore.h"
#include "media/Videoparse.h"
#include "onmachine/ExerOperSubjectForm.h"
#include "platform/RegistryNavigator.h"
#include "onmachine/SetPreparation.h"
#include "onmachine/TestModule.h"
#include "onmachine/TipForm.h"
#include "platform/Clock.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/LoginTestForm.h"
#include "onmachine/OperScoreForm.h"
#include "onmachine/ScreenForm.h"
#include "onmachine/StartTest.h"
#include "onmachine/TestNotice.h"
#include "onmachine/TestOperSubjectForm.h"
#include "platform/RandomSource.h"
#include "platform/Fonts.h"
#include "platform/InstanceLock.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "platform/RichText.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "shell/FunctionForm.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"
#include "state/TarvoConfig.h"
#include "written/examfrm2.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QTextEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own dialogs (file chooser) speak Chinese like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    platform::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    const QString programDir = platform::executableDir();
    const platform::ProgramConfig config = state::tarvoConfig(programDir);
    const platform::AppPaths paths = state::tarvoPaths(programDir, config);

    platform::QtDialogs dialogs;
    platform::DesktopLauncher launcher;
    platform::UserSettings userSettings(platform::UserSettings::defaultPath(QStringLiteral("Vizur")));
    state::GerneralModule gm(config, paths, dialogs, userSettings);
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs);
    platform::WindowRegistry windows;
    platform::InstanceLock instance(platform::InstanceLock::defaultPath(QStringLiteral("Tarvo")));

    // The main menu is loaded once and never unloaded.
    QPointer<shell::FunctionForm> menu = new shell::FunctionForm(
        {gm, launcher, pictures, windows, [&instance] { return !instance.tryLock(); }});
    windows.registerWindow(QStringLiteral("FunctionForm"), [menu] { return menu.data(); });
    // The module windows are registered here as they are built.
    platform::RegistryNavigator navigator(windows);
    platform::SystemClock clock;
    archive::ZipArchiveBackend archiveBackend;
    onmachine::TestModule testModule(dialogs, [&gm] { return int(gm.KeepFilesMode); });
    archive::CompressModule compress(onmachine::TarvoCompressSettings(gm, archiveBackend));
    media::QtMoviePlayerFactory moviePlayers;
    const auto setRichText = [](QTextEdit* box, const QString& rtf) { platform::readRtf(rtf, *box->document()); };

    windows.registerWindow(QStringLiteral("TipForm"), [&] { return new onmachine::TipForm(gm, navigator, clock); });
    windows.registerWindow(QStringLiteral("ExerOperSubjectForm"), [&] {
        return new onmachine::ExerOperSubjectForm(
            {gm, navigator, launcher, clock, [&] { onmachine::PrepareTestDir(gm, testModule, compress); },
             setRichText});
    });
    windows.registerWindow(QStringLiteral("Videoparse"), [&] {
        return new media::Videoparse(
            {paths, gm, moviePlayers, [&navigator](const QString& name) { navigator.show(name); },
             [&gm, setRichText](QTextEdit* box, int part) {
                 const QString field = media::movieQuestionField(gm.SubjectCode, part);
                 const QString table = state::sjtTable(gm.SubjectCode);
                 if (field.isEmpty() || table.isEmpty() || !gm.DbConnection)
                     return;
                 const auto text = media::SetRowFields(*gm.DbConnection, table).read(gm.TopicID, field);
                 if (text.ok())
                     setRichText(box, text.value().value_or(QString()));
             }});
    });
    windows.registerWindow(QStringLiteral("examfrm2"),
                           [&] { return new written::examfrm2(gm, navigator, pictures); });
    // Loaded at their first call and kept until the program ends.
    onmachine::LibraryEntryPoints gradingLibraries(paths);
    windows.registerWindow(QStringLiteral("ScreenForm"), [&windows] { return new onmachine::ScreenForm(windows); });
    windows.registerWindow(QStringLiteral("OperScoreForm"), [&] {
        return new onmachine::OperScoreForm(
            {gm, paths, dialogs, pictures, windows, launcher, testModule, compress, gradingLibraries});
    });
    // The mock test: entry, login, notice and its question window.
    platform::SeededRandom random;
    const onmachine::MockTestDeps mockTest{gm, navigator, pictures, random};
    windows.registerWindow(QStringLiteral("StartTest"), [&] { return new onmachine::StartTest(mockTest); });
    windows.registerWindow(QStringLiteral("LoginTestForm"), [&] { return new onmachine::LoginTestForm(mockTest); });
    windows.registerWindow(QStringLiteral("TestNotice"), [&] { return new onmachine::TestNotice(mockTest); });
    windows.registerWindow(QStringLiteral("TestOperSubjectForm"), [&] {
        return new onmachine::TestOperSubjectForm(
            {gm, navigator, launcher, [&] { onmachine::PrepareTestDir(gm, testModule, compress); }, setRichText});
    });

    menu->Form_Load();
    menu->show();
    const int code = app.exec();
    delete menu;
    return code;
}
