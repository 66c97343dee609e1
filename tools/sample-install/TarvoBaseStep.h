#pragma once

#include "SampleInstall.h"

#include "platform/ProgramConfig.h"

#include <vector>

namespace sample {

// What the installation writes into Tarvo.conf beyond the program's defaults:
// the passwords and teacher codes, which the program holds no value for.
std::vector<platform::ConfigSetting> tarvoInstallSettings();

// Tarvo's program folder basics: the configuration file, the level file, the
// two paper-count files and the question database with its base tables.
void installTarvoBase(const InstallContext& ctx);

// The sample installation's ticket: 16 characters, subject T.
inline QByteArray sampleTicketFirstPart() { return QByteArrayLiteral("480123"); }
inline QByteArray sampleTicketSecondPart() { return QByteArrayLiteral("0100010001"); }

}  // namespace sample
