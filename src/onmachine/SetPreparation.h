#pragma once

#include "archive/CompressModule.h"

namespace platform {
class FolderWalk;
}
namespace state {
class GerneralModule;
}

namespace onmachine {

class TestModule;

// Tarvo's archive routine settings: its archive password from the
// configuration, its dialogs, its KeepFilesMode read at every call, and the
// program's folder walk.
archive::CompressSettings TarvoCompressSettings(state::GerneralModule& module, archive::ArchiveBackend& backend,
                                                const platform::FolderWalk& walk);

// What both question windows run while they load: empty the candidate folder
// and refill it from the question archive of the current set. False, after
// the refusal message, when the candidate folder lies outside the folders the
// program may change; nothing is emptied or unpacked then, and the window closes.
bool PrepareTestDir(const state::GerneralModule& module, TestModule& testModule,
                    archive::CompressModule& compress);

}  // namespace onmachine
