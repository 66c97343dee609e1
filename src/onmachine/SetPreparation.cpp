#include "onmachine/SetPreparation.h"

#include "onmachine/SetNames.h"
#include "onmachine/TestModule.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QFileInfo>

namespace onmachine {

archive::CompressSettings TarvoCompressSettings(state::GerneralModule& module,
                                                archive::ArchiveBackend& backend)
{
    return {backend, module.dialogs(), module.config().value(state::tarvo_setting::ArchivePassword),
            [&module] { return int(module.KeepFilesMode); }};
}

void PrepareTestDir(const state::GerneralModule& module, TestModule& testModule,
                    archive::CompressModule& compress)
{
    const QString folder = CandidateFolderPath(module.paths(), module.ExamMode, module.TicketNumber);
    if (QFileInfo(folder).isDir())
        testModule.ClearExamFolder(folder, FolderRole::CandidateFolder);
    compress.ExtractArchive(folder + u'/',
                            QuestionArchivePath(module.paths(), module.SubjectCode, module.TopicID));
}

}  // namespace onmachine
