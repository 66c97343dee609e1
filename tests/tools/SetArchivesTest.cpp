/*
 * Writes a question and an answer archive for one Tarvo set, then extracts them through
 * CompressModule with right and wrong passwords. The right one is read from the installed
 * settings, so archives and settings have to agree. Fakes record the dialogs and let the test go
 * on when a failed extraction ends the program.
 */
#include "SetArchives.h"
#include "TarvoBaseStep.h"

#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker differs from the expected contents, so a missing file can't pass for an extracted
    // one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SetArchives, StagedArchivesOpenOnlyWithTheShippedPassword)
{
    QTemporaryDir dist;
    const sample::InstallContext ctx{QString(), dist.filePath(QStringLiteral("Tarvo")),
                                     dist.filePath(QStringLiteral("Quillex"))};
    // Must come first: the password read below comes from the settings in the installed folder.
    sample::installTarvoBase(ctx);
    sample::writeTarvoSetArchives(ctx, QStringLiteral("T"), 7,
                                  {{QStringLiteral("blank1.c"), QByteArray("question\r\n")}},
                                  {{QStringLiteral("blank1.c"), QByteArray("answer\r\n")},
                                   {QStringLiteral("src/util.c"), QByteArray("util\r\n")}});

    const QString shipped = state::tarvoConfig(ctx.tarvoDir).value(state::tarvo_setting::ArchivePassword);
    ASSERT_EQ(shipped, QStringLiteral("KORBUMPETHAS"));
    const QDir topRar(QDir(ctx.tarvoDir).filePath(QStringLiteral("TOPRAR")));

    struct Case {
        QString archiveName;
        QString password;
        QString firstFile;  // empty: extraction must fail
        QByteArray content;
    };
    // Set 7 of "T" appears as T007. The third case uses the archive password from Quillex's
    // settings, the fourth the shipped one in lower case, so letter case must count.
    const Case cases[] = {
        {QStringLiteral("T007Question.KZP"), shipped, QStringLiteral("blank1.c"), "question\r\n"},
        {QStringLiteral("T007Answer.KZP"), shipped, QStringLiteral("src/util.c"), "util\r\n"},
        {QStringLiteral("T007Question.KZP"), QStringLiteral("H58T31W94E62LB"), {}, {}},
        {QStringLiteral("T007Answer.KZP"), QStringLiteral("korbumpethas"), {}, {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archiveName.toStdString() + " " + c.password.toStdString());
        archive::ZipArchiveBackend backend;
        fakes::FakeDialogs dialogs;
        archive::CompressModule module({backend, dialogs, c.password, {}});
        // Each case gets a folder of its own, HOLVA/0/, HOLVA/1/ and so on, so a file from an
        // earlier case can't satisfy a later one. The slash at the end lets file names be appended
        // directly.
        const QString dest = dist.filePath(QStringLiteral("HOLVA/%1/").arg(run++));
        bool ended = false;
        {
            // Needed only around the extraction. Ending the program arrives here as ProgramEnded,
            // and catching it lets the remaining cases run.
            fakes::EndProgramGuard guard;
            try {
                module.ExtractArchive(dest, topRar.filePath(c.archiveName));
            } catch (const platform::ProgramEnded&) {
                ended = true;
            }
        }
        if (c.firstFile.isEmpty()) {
            EXPECT_TRUE(ended);
            // Stops the test if there is no message, as the next line reads the first one.
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text.toStdString(), "CRC error");
        } else {
            EXPECT_FALSE(ended);
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(readFile(dest + c.firstFile), c.content);
        }
    }
}
