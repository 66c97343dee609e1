/*
 * Runs the step that installs the pictures of the replay and notes windows into a temporary
 * folder, then compares each listed file under the Tarvo folder with its expected size.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
// Declared here by hand; the name and the namespace must match the step's definition or the test
// won't link.
InstallStep replayNotesPicturesStep();
}  // namespace sample

TEST(ReplayNotesPictures, EveryPictureOfBothWindowsHasItsNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::replayNotesPicturesStep().run(ctx);
    // Paths are relative to the Tarvo folder, and the pictures are split between res/img and res
    // itself. The names hold Chinese characters, so this source has to stay UTF-8. The list mixes
    // GIF and BMP files, so no common format is passed. The two backgrounds differ slightly in
    // size: 802 by 601 and 803 by 604.
    sampletest::expectPictures(ctx.tarvoDir, {
                                                 {"res/img/答题再现.gif", {802, 601}},
                                                 {"res/img/查看1-3.bmp", {96, 36}},
                                                 {"res/img/查看2-3.bmp", {96, 36}},
                                                 {"res/img/删除1-2.bmp", {96, 36}},
                                                 {"res/img/删除2-2.bmp", {96, 36}},
                                                 {"res/img/xuexibijibei.gif", {803, 604}},
                                                 {"res/img/cxzt001.bmp", {105, 40}},
                                                 {"res/img/cxzt002.bmp", {105, 40}},
                                                 {"res/img/cxzt003.bmp", {105, 40}},
                                                 {"res/笔记修改1.bmp", {90, 40}},
                                                 {"res/笔记修改2.bmp", {90, 40}},
                                                 {"res/笔记修改3.bmp", {90, 40}},
                                                 {"res/笔记保存1.bmp", {90, 40}},
                                                 {"res/笔记保存2.bmp", {90, 40}},
                                                 {"res/笔记保存3.bmp", {90, 40}},
                                                 {"res/笔记删除1.bmp", {90, 40}},
                                                 {"res/笔记删除2.bmp", {90, 40}},
                                                 {"res/笔记删除3.bmp", {90, 40}},
                                             });
}
