#pragma once

#include "../state/PenTables.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// A Tarvo program state over the program folder `tmp`/Tarvo: subject T with
// twelve regular papers and the past papers' names, and a question database
// with the written tables empty at `tmp`/q.mdb.
inline std::unique_ptr<state::GerneralModule>
paperModule(const QTemporaryDir& tmp, platform::Dialogs& dialogs, platform::UserSettings& userSettings)
{
    const QString prog = tmp.filePath(QStringLiteral("Tarvo"));
    QDir().mkpath(prog);
    auto module = std::make_unique<state::GerneralModule>(
        state::tarvoConfig(prog), state::tarvoPaths(prog, state::tarvoConfig(prog)), dialogs, userSettings);
    module->SubjectCode = QStringLiteral("T");
    module->PenPaperCount = 12;
    module->FillYearPaperNames();
    module->DbConnection = pentables::create(tmp.filePath(QStringLiteral("q.mdb")));
    return module;
}
