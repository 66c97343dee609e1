#pragma once

#include "platform/Processes.h"

#include <QStringList>

namespace fakes {

// Records the programs it was asked to end; ends none.
class RecordingTerminator final : public platform::ProcessTerminator {
public:
    QStringList names;
    int terminateByName(const QString& exeName) override
    {
        names << exeName;
        return 0;
    }
};

}  // namespace fakes
