/*
 * Installs parts of the Quillex program folder into a temporary folder and checks the result,
 * mostly through the readers the simulator itself uses. Each test stages its own folder, so the
 * tests can run in any order. The base install is checked through its subject files, settings and
 * database, the other steps through their pictures, tools and registry file. Two tests install a
 * second time over a changed file to show that the user's own values survive.
 */
#include "QuillexBaseStep.h"
#include "SampleInstall.h"
#include "StagingFolders.h"
#include "platform/Paths.h"
#include "platform/ProfileIni.h"
#include "simulator/AnswerMenu.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
// Declared here by hand, so the names and the namespace must match the definitions or the test
// program won't link.
InstallStep quillexPicturesStep();
InstallStep quillexStandInsStep();
InstallStep quillexTestPicturesStep();
}  // namespace sample

TEST(QuillexSteps, SubjectFilesPassTheReadersAndTheDatabaseOpensWithTheWrittenPassword)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::installQuillexBase(ctx);
    // Read as raw bytes, because the subject file readers below take the file's content and not
    // its path.
    const QByteArray hand =
        platform::readWholeFile(QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountHand.Qyv")),
                                platform::filecap::kDataFile);
    const QByteArray train =
        platform::readWholeFile(QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountTrain.Qyv")),
                                platform::filecap::kDataFile);
    // The subject code is checked in the first file only, but both files must yield a paper count.
    EXPECT_EQ(simulator::subjectfile::subjectCodeOf(hand), QStringLiteral("CC"));
    EXPECT_TRUE(simulator::subjectfile::paperCountOf(hand).has_value());
    EXPECT_TRUE(simulator::subjectfile::paperCountOf(train).has_value());

    const auto config = simulator::quillexConfig(ctx.quillexDir);
    EXPECT_EQ(config.value(simulator::quillex_setting::DatabasePassword),
              QStringLiteral("Z!7k#Pq2%Lm9*Rx4&w"));
    EXPECT_EQ(config.value(simulator::quillex_setting::ArchivePassword), QStringLiteral("H58T31W94E62LB"));
    EXPECT_TRUE(config.value(simulator::quillex_setting::WebAddress).isEmpty());
    // Opened with the password written out, not the one read from config, so the database and the
    // settings are each checked against the same literal.
    auto db = platform::Database::open(QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/VORN.QYV")),
                                       QStringLiteral("Z!7k#Pq2%Lm9*Rx4&w"));
    ASSERT_TRUE(db) << db.error().message.toStdString();
    // A wrong password must be refused; otherwise the successful open above would say nothing
    // about the password.
    EXPECT_FALSE(platform::Database::open(QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/VORN.QYV")),
                                          QStringLiteral("plumbo")));

    // A reinstall keeps what the user set.
    QSettings(config.filePath(), QSettings::IniFormat)
        .setValue(QStringLiteral("TicketNumberCC"), QStringLiteral("1"));
    // The temporary QSettings above ended with its statement and wrote its value to disk then, so
    // this install already finds the ticket number in the file.
    sample::installQuillexBase(ctx);
    EXPECT_EQ(config.value(QStringLiteral("TicketNumberCC")), QStringLiteral("1"));
}

TEST(QuillexSteps, StartFormPicturesByNameAndSizeAndTheLecturePlayer)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    // Both steps install into the same folder: the pictures come from the first, and the player
    // checked at the end has to be there once both have run.
    sample::quillexPicturesStep().run(ctx);
    sample::quillexStandInsStep().run(ctx);
    const struct {
        const char* stem;
        QSize size;
    } families[] = {
        {"MainForm_Video", {134, 31}}, {"WrittenTra", {134, 31}}, {"PlanSimula", {134, 31}},
        {"MainMin", {21, 21}},         {"MainMax", {21, 21}},
    };
    // The one picture without a number; with three for each of the five stems the list comes to 16
    // names.
    QStringList names{QStringLiteral("MainForm.jpg")};
    for (const auto& f : families) {
        for (int i = 1; i <= 3; ++i)
            names.push_back(QString::fromLatin1(f.stem) + QString::number(i) + QStringLiteral(".jpg"));
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QImageReader reader(QDir(ctx.quillexDir).filePath(QStringLiteral("Image/") + name));
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        // The size of MainForm.jpg, which begins with none of the stems. The other names take the
        // size of their stem, so MainMin2.jpg expects 21 by 21. No stem may be the beginning of
        // another, or the later entry would win.
        QSize expected(600, 450);
        for (const auto& f : families) {
            if (name.startsWith(QString::fromLatin1(f.stem)))
                expected = f.size;
        }
        EXPECT_EQ(reader.size(), expected);
    }
    const QFileInfo player(QDir(ctx.quillexDir).filePath(QStringLiteral("CCVideo/main.exe")));
    EXPECT_TRUE(player.isFile());
    // On Unix this looks at the execute permission, so copying the bytes alone would not be
    // enough.
    EXPECT_TRUE(player.isExecutable());
}

TEST(QuillexSteps, OnMachineTestPicturesByNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::quillexTestPicturesStep().run(ctx);
    // The last argument names the format expected of the whole list. Sizes that look alike do
    // differ: the 1F buttons of TestOperForm are 119 wide and the 2F ones 120, and
    // TestOperFormNotice.jpg is 453 high where TestOperForm.jpg is 454.
    sampletest::expectPictures(QDir(ctx.quillexDir).filePath(QStringLiteral("Image")),
                               {
                                   {"TestOperForm.jpg", {639, 454}},
                                   {"TestOperForm_1F_1.jpg", {119, 42}},
                                   {"TestOperForm_1F_2.jpg", {119, 42}},
                                   {"TestOperForm_2F_1.jpg", {120, 42}},
                                   {"TestOperForm_2F_2.jpg", {120, 42}},
                                   {"TestOperFormLogon.jpg", {639, 454}},
                                   {"TestOperFormLogon_1F_1.jpg", {112, 38}},
                                   {"TestOperFormLogon_1F_2.jpg", {112, 38}},
                                   {"TestOperFormLogon_2F_1.jpg", {112, 38}},
                                   {"TestOperFormLogon_2F_2.jpg", {112, 38}},
                                   {"StartSign1.jpg", {112, 38}},
                                   {"StartSign2.jpg", {112, 38}},
                                   {"ReExamId1.jpg", {112, 38}},
                                   {"ReExamId2.jpg", {112, 38}},
                                   {"TestOperFormNotice.jpg", {639, 453}},
                                   {"TestOperFormNotice_1F_1.jpg", {284, 49}},
                                   {"TestOperFormNotice_1F_2.jpg", {284, 49}},
                                   {"ExtractFrm.jpg", {248, 100}},
                                   {"TQTHOK1.jpg", {52, 20}},
                                   {"TQTHOK2.jpg", {52, 20}},
                                   {"TQTHOK3.jpg", {52, 20}},
                                   {"TQTHNO1.jpg", {52, 20}},
                                   {"TQTHNO2.jpg", {52, 20}},
                                   {"TQTHNO3.jpg", {52, 20}},
                                   {"TipForm.jpg", {563, 26}},
                                   {"TipIcon.jpg", {16, 16}},
                                   {"SubjectForm.jpg", {636, 392}},
                                   {"FrmTxt.jpg", {459, 362}},
                                   {"ChReturn1.jpg", {52, 20}},
                                   {"ChReturn2.jpg", {52, 20}},
                                   {"ChReturn3.jpg", {52, 20}},
                               },
                               "jpeg");
}

TEST(QuillexSteps, TheStandInToolIsWhereTheRegistryStandInSaysAndAUserValueIsKept)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::quillexStandInsStep().run(ctx);
    // Stays in use to the end of the test, including after Registry.ini has been rewritten below.
    const platform::RegistryStandIn registry(QDir(ctx.quillexDir).filePath(QStringLiteral("Registry.ini")));
    const QString root = simulator::GetVisualStudioDir(registry);
    // An empty root would turn the tool's path into a relative one, looked up from the current
    // directory, so the test stops here.
    ASSERT_FALSE(root.isEmpty());
    // The root comes with its slash at the end, which is why the rest is appended directly.
    const QFileInfo tool(root + QStringLiteral("Common/MSDev98/Bin/MSDEV.EXE"));
    EXPECT_TRUE(tool.isFile());
    EXPECT_TRUE(tool.isExecutable());
    EXPECT_TRUE(QFileInfo(QDir(ctx.quillexDir).filePath(QStringLiteral("Help/CC.html"))).isFile());

    // A registry file the user pointed at an editor of their own stays.
    const QString file = QDir(ctx.quillexDir).filePath(QStringLiteral("Registry.ini"));
    // The two literals join into one entry whose key is the whole registry path down to
    // VsCommonDir. Backslashes are doubled for C++ only; the file has single ones.
    platform::writeWholeFile(file, "[Registry]\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0"
                                   "\\Setup\\VsCommonDir=/opt/mine/Common\r\n");
    sample::quillexStandInsStep().run(ctx);
    // The root is the stored value without its last folder: "/opt/mine/Common" gives "/opt/mine/".
    // The registry object dates from before the rewrite, so this also needs it to pick up the
    // file's new content.
    EXPECT_EQ(simulator::GetVisualStudioDir(registry), QStringLiteral("/opt/mine/"));
}
