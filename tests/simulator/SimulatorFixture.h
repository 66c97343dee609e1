#pragma once

#include "QuillexBaseStep.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "platform/Paths.h"
#include "platform/UserSettings.h"
#include "simulator/GerneralModule.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A fresh sample Quillex folder (configuration, subject files, database) and
// the settings module over it with recording dialogs.
class SimulatorFixture {
public:
    SimulatorFixture()
    {
        program = dir.filePath(QStringLiteral("Quillex"));
        QDir().mkpath(program);
        sample::installQuillexBase({QString(), dir.filePath(QStringLiteral("Tarvo")), program});
        makeModule();
    }

    // A new settings module, for settings changed after the first one was made.
    void makeModule()
    {
        const auto config = simulator::quillexConfig(program);
        module = std::make_unique<simulator::GerneralModule>(config, simulator::quillexPaths(program, config),
                                                             dialogs, userSettings);
    }

    QString file(const QString& relative) const { return QDir(program).filePath(relative); }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(file(relative)).absolutePath());
        QFile f(file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Quillex.conf as a user would edit it.
    void setSetting(const QString& key, const QString& value) const
    {
        QSettings conf(file(QStringLiteral("Quillex.conf")), QSettings::IniFormat);
        conf.setValue(key, value);
    }
    void removeSetting(const QString& key) const
    {
        QSettings conf(file(QStringLiteral("Quillex.conf")), QSettings::IniFormat);
        conf.remove(key);
    }

    void writeSubject(const QByteArray& code, const QByteArray& count = "12") const
    {
        write(QStringLiteral("Resour/QyvCountHand.Qyv"),
              simulator::subjectfile::makeSubjectFile(count, code));
    }

    // Runs f; true when it ended the program.
    template <typename F> bool ends(F&& f) { return fakes::endsProgram(std::forward<F>(f)); }

    QTemporaryDir dir;
    QString program;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{dir.filePath(QStringLiteral("home/Vizur/Vizur.ini"))};
    std::unique_ptr<simulator::GerneralModule> module;
};
