// Quillex's composition root: the real services, the window registry and the
// start form, whose load runs the start-up.
#include "platform/Fonts.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/VizurSettings.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvAboutFrm.h"
#include "simulator/QyvMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    platform::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));

    const QString programDir = platform::executableDir();
    const platform::ProgramConfig config = simulator::quillexConfig(programDir);
    const platform::AppPaths paths = simulator::quillexPaths(programDir, config);

    platform::QtDialogs dialogs;
    platform::DesktopLauncher launcher;
    platform::UserSettings userSettings(platform::UserSettings::defaultPath(platform::VizurSettings::application()));
    simulator::GerneralModule gm(config, paths, dialogs, userSettings);
    platform::FileSkinPictures pictures([&paths](const QString& p) { return paths.path(p); }, dialogs,
                                        simulator::quillexCaption());
    platform::WindowRegistry windows;

    // The start form is loaded once and never unloaded.
    QPointer<simulator::QyvMain> start = new simulator::QyvMain({gm, launcher, pictures, windows});
    windows.registerWindow(QStringLiteral("QyvMain"), [start] { return start.data(); });
    // The other windows are registered here as they are built.
    windows.registerWindow(QStringLiteral("QyvAboutFrm"), [&gm] { return new simulator::QyvAboutFrm(gm); });

    start->Form_Load();
    start->show();
    const int code = app.exec();
    delete start;
    return code;
}
