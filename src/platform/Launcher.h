#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts outside programs and opens folders and web addresses. Programs start
// with an argument list and no shell, and are never waited for.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts program with arguments in workingDir (empty: the current one).
    // False when the program could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingDir = {}) = 0;
    // Opens a folder in the desktop's file manager.
    virtual bool openFolder(const QString& folder) = 0;
    // Opens an http or https address in the user's browser; other schemes are refused.
    virtual bool openUrl(const QString& url) = 0;
};

// The real one: QProcess::startDetached and QDesktopServices.
class DesktopLauncher final : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDir = {}) override;
    bool openFolder(const QString& folder) override;
    bool openUrl(const QString& url) override;
};

}  // namespace platform
