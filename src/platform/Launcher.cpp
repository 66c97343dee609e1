/*
 * Hands programs, folders and web addresses to the desktop, refusing unsuitable folders and
 * addresses before anything is opened.
 */
#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   const QString& workingDir)
{
    return QProcess::startDetached(program, arguments, workingDir);
}

bool DesktopLauncher::openFolder(const QString& folder)
{
    // Without this test a path to a file would be opened in the program registered for it.
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopLauncher::openUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // An address without a scheme has an empty one here and is refused as well.
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(parsed);
}

}  // namespace platform
