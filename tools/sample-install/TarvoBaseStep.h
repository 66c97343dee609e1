#pragma once

#include "SampleInstall.h"

namespace sample {

// Tarvo's program folder basics: the configuration file, the level file, the
// two paper-count files and the question database with its base tables.
void installTarvoBase(const InstallContext& ctx);

// The sample installation's ticket: 16 characters, subject T.
inline QByteArray sampleTicketFirstPart() { return QByteArrayLiteral("480123"); }
inline QByteArray sampleTicketSecondPart() { return QByteArrayLiteral("0100010001"); }

}  // namespace sample
