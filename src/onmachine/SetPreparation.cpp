/*
 * Prepares the candidate folder for the current set by clearing it, making sure it exists and
 * unpacking the question archive into it, in that order.
 */
#include "onmachine/SetPreparation.h"

#include "onmachine/SetNames.h"
#include "onmachine/TestModule.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

namespace onmachine {

archive::CompressSettings TarvoCompressSettings(state::GerneralModule& module, archive::ArchiveBackend& backend,
                                                const platform::FolderWalk& walk)
{
    // The password is read once, here, but the mode at each call through a captured reference, so
    // module and walk must outlive the settings.
    return {backend, module.dialogs(), module.config().value(state::tarvo_setting::ArchivePassword),
            [&module] { return int(module.KeepFilesMode); }, &walk};
}

bool PrepareTestDir(const state::GerneralModule& module, TestModule& testModule,
                    archive::CompressModule& compress)
{
    const QString folder = CandidateFolderPath(module.paths(), module.ExamMode, module.TicketNumber);
    if (!testModule.ClearExamFolder(folder, FolderRole::CandidateFolder))
        return false;
    // The candidate works in a real folder even when no question file is unpacked (a resumed set).
    if (testModule.MakeRealFolder(folder) == FolderReady::Refused)
        return false;
    // The "/" is added because CandidateFolderPath returns none. Only Refused stops before this
    // point; after Failed the extraction still runs and decides the result.
    return compress.ExtractArchive(folder + u'/',
                                   QuestionArchivePath(module.paths(), module.SubjectCode, module.TopicID));
}

}  // namespace onmachine
