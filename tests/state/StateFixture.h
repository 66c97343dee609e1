/*
 * Gives each test its own program folder and settings file in temporary directories, with dialogs
 * recorded instead of shown.
 */
#pragma once

#include "fakes/FakeDialogs.h"
#include "platform/Paths.h"
#include "platform/UserSettings.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh program folder, per-user store and module for one test.
struct StateFixture {
    QTemporaryDir dir;
    QTemporaryDir home;
    fakes::FakeDialogs dialogs;
    // Declared before module, which is handed both this store and the dialogs; members are built
    // in declaration order and destroyed in reverse.
    platform::UserSettings userSettings{home.filePath(QStringLiteral("Vizur/Vizur.ini"))};
    state::GerneralModule module{state::tarvoConfig(dir.path()),
                                 state::tarvoPaths(dir.path(), state::tarvoConfig(dir.path())), dialogs,
                                 userSettings};

    // Creates missing parent folders and replaces an existing file. A failed ASSERT leaves only
    // this helper, not the calling test.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};
