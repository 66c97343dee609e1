/*
 * Sets up the state that the mock test login and draw need, without any window. The constructor
 * writes the configuration first, builds the module from it, and then adds the data files. Tests
 * change the module or overwrite a file before they act, and read the outcome from the module, the
 * recorded dialogs and the scripted random source.
 */
#pragma once

#include "fakes/FakeDialogs.h"
#include "fakes/FakeRandom.h"
#include "fakes/TarvoSecrets.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "platform/UserSettings.h"
#include "state/DataFiles.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

// A Tarvo program folder with valid paper-count and tier files (10 + 10 + 10
// sets), a per-user store and the module of subject "T" in a running mock test.
struct MockTestState {
    // Declared first and so destroyed last: the other members are set up with paths inside this
    // folder.
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    fakes::ScriptedRandom random;

    static QString ticket() { return QStringLiteral("3601021700012347"); }

    explicit MockTestState(std::vector<platform::ConfigSetting> config = {})
    {
        QDir().mkpath(programDir());
        // Added after the caller's settings, which otherwise go into the configuration as given.
        config.push_back({state::tarvo_setting::HolvaRoot, tmp.path()});
        state::tarvoConfig(programDir()).writeAll(fakes::tarvoSecrets(config));
        module = std::make_unique<state::GerneralModule>(
            state::tarvoConfig(programDir()), state::tarvoPaths(programDir(), state::tarvoConfig(programDir())),
            dialogs, userSettings);
        module->SubjectCode = QStringLiteral("T");
        module->SubjectTitle = QStringLiteral("Lintra");
        module->IdeName = QStringLiteral("Visual C++ 6.0");
        module->TicketNumber = ticket();
        module->ExamMode = 1;
        namespace df = state::datafiles;
        write(QStringLiteral("data/GenerCodePen.dat"), df::makePaperCountFile("12"));
        write(QStringLiteral("data/GenerCodeOper.dat"), df::makePaperCountFile(df::makeTierCountField(10, 10, 10)));
    }

    // A subfolder of the temporary folder, so that a relative path such as "../beside/mine.txt"
    // given to write() still ends up inside tmp, next to HOLVA.
    QString programDir() const { return tmp.filePath(QStringLiteral("prog")); }
    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = QDir(programDir()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        platform::writeWholeFile(path, bytes);
    }
    void store(const QString& value) { module->SaveTestOperTopicID(value); }
    QString stored() const { return module->GetTestOperTopicID(); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : dialogs.messages)
            out << m.text;
        return out;
    }
};
