#pragma once

#include "archive/CompressModule.h"

namespace state {
class GerneralModule;
}

namespace onmachine {

class TestModule;

// Tarvo's archive routine settings: its archive password from the
// configuration, its dialogs, and its KeepFilesMode read at every call.
archive::CompressSettings TarvoCompressSettings(state::GerneralModule& module,
                                                archive::ArchiveBackend& backend);

// What both question windows run while they load: empty the candidate folder
// and refill it from the question archive of the current set.
void PrepareTestDir(const state::GerneralModule& module, TestModule& testModule,
                    archive::CompressModule& compress);

}  // namespace onmachine
