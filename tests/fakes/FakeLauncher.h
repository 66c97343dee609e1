/*
 * Keeps the arguments of every launch request in one list per kind and starts nothing, so a test
 * can check them afterwards. The order between a program, a folder and a URL is not kept.
 */
#pragma once

#include "platform/Launcher.h"

#include <vector>

namespace fakes {

// Records what would have been started or opened.
class FakeLauncher final : public platform::Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDir;
    };
    std::vector<Start> started;
    QStringList folders;
    QStringList urls;
    // The result of all three calls; a request is recorded even when this is false.
    bool succeed = true;

    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDir = {}) override
    {
        started.push_back({program, arguments, workingDir});
        return succeed;
    }
    bool openFolder(const QString& folder) override
    {
        folders.push_back(folder);
        return succeed;
    }
    bool openUrl(const QString& url) override
    {
        urls.push_back(url);
        return succeed;
    }
};

}  // namespace fakes
