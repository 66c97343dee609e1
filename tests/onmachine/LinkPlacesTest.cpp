/*
 * Checks that emptying and filling a folder never reaches through a link standing in that folder's
 * place, and that a path climbing out of the candidate root is refused. The fixture builds a full
 * program folder with a set row, question and answer archives and registered windows, so that the
 * real operations can run. The main test plants a link at each place in turn, performs the
 * operation, and then compares both the link's target and the place itself.
 */
#include "GradingFixture.h"

#include "archive/ArchiveWriter.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/QtPrinters.h"
#include "onmachine/GradingRun.h"
#include "onmachine/OperScoreForm.h"
#include "onmachine/SetPreparation.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "state/TarvoConfig.h"

#include <QCoreApplication>
#include <functional>

using namespace gradingtest;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Entry points that also note whether Temp was a real folder during each call.
class TempWatchingEntryPoints final : public onmachine::GradingEntryPoints {
public:
    FakeEntryPoints inner;
    bool tempWasALink = false;

    onmachine::GradingCall call(const QString& entryName, const QString& answerFolder,
                                const QString& keyPath) override
    {
        const QFileInfo temp(QFileInfo(keyPath).path());
        // The flag is sticky, so a later call with a proper folder cannot hide an earlier one with
        // a link. Both questions are needed because isDir() follows a link and is true for one
        // that leads to a folder.
        tempWasALink = tempWasALink || temp.isSymLink() || !temp.isDir();
        return inner.call(entryName, answerFolder, keyPath);
    }
};

// The three places the program empties and fills: the candidate folder when
// a set opens, 答案 when the answers are exported, Temp during the grading run.
class LinkPlacesTest : public ::testing::Test, public GradingFixture {
protected:
    fakes::FakeSkinPictures pictures;
    fakes::FakeLauncher launcher;
    platform::WindowRegistry windows;
    TempWatchingEntryPoints entries;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;

    void SetUp() override
    {
        // The configuration has to be written before the module is built, since the module's paths
        // are worked out from it.
        state::tarvoConfig(programDir)
            .writeAll({{state::tarvo_setting::HolvaRoot, tmp.filePath(QStringLiteral("home"))}});
        module = std::make_unique<state::GerneralModule>(
            state::tarvoConfig(programDir), state::tarvoPaths(programDir, state::tarvoConfig(programDir)),
            dialogs, userSettings);
        // Opening a set works on the module, while export and grading work on the fixture's state.
        // Both must describe the same candidate and set, or the places under test would belong to
        // different runs.
        module->SubjectCode = state.SubjectCode;
        module->TopicID = state.TopicID;
        module->TicketNumber = state.TicketNumber;
        // If the two roots differed, the links would be planted in a folder that the module never
        // touches and the test would pass without testing anything.
        ASSERT_EQ(module->paths().holvaDir(), paths.holvaDir());

        SetRow row;
        for (int i = 0; i < 3; ++i)
            row.DABZ[i] = QStringLiteral("#B\r\nCK|f.c|10|e\r\n#E");
        addSet(QStringLiteral("TWO_C_SJT"), 7, row);
        QDir().mkpath(programDir + QStringLiteral("/TOPRAR"));
        ASSERT_TRUE(archive::writeArchive(programDir + QStringLiteral("/TOPRAR/T007Question.KZP"),
                                          {{QStringLiteral("blank1.c"), "question"},
                                           {QStringLiteral("modi1.c"), "question"},
                                           {QStringLiteral("prog1.c"), "question"}},
                                          QStringLiteral("pw"))
                        .ok);
        // The export leaves only blank1.c in the folder, so data.csv shows that not every file of
        // the archive is handed over.
        ASSERT_TRUE(archive::writeArchive(
                        programDir + QStringLiteral("/TOPRAR/T007Answer.KZP"),
                        {{QStringLiteral("blank1.c"), "answer"}, {QStringLiteral("data.csv"), "1,2"}},
                        QStringLiteral("pw"))
                        .ok);

        windows.registerWindow(QStringLiteral("OperScoreForm"), [this] {
            return new onmachine::OperScoreForm(
                {state, paths, dialogs, pictures, windows, launcher, testModule, compress, entries});
        });
        // A bare widget stands in for the menu, enough to see that it is shown again when the
        // result window closes.
        windows.registerWindow(QStringLiteral("FunctionForm"), [] {
            auto* menu = new QWidget;
            menu->setObjectName(QStringLiteral("FunctionForm"));
            return menu;
        });
    }
    void TearDown() override
    {
        for (const char* name : {"OperScoreForm", "FunctionForm"})
            windows.unload(QString::fromLatin1(name));
        // Without a running event loop, deletions posted by deleteLater() would stay pending.
        // Delivering them here destroys such windows while the fixture members they were built
        // from still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    onmachine::OperScoreForm* resultWindow()
    {
        windows.show(QStringLiteral("OperScoreForm"));
        return windows.windowAs<onmachine::OperScoreForm>(QStringLiteral("OperScoreForm"));
    }

    static QStringList entriesOf(const QString& folder)
    {
        // QDir::System also lists links whose target is gone, so a dangling link left in a folder
        // is not overlooked. The plain sort afterwards makes the order independent of QDir's own
        // sorting.
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        names.sort();
        return names;
    }
};

}  // namespace

TEST_F(LinkPlacesTest, LinkAtThePlaceLeavesItsTargetAlone)
{
    struct Place {
        const char* what;
        QString place;
        QString programFileName;   // a name the program writes there, also present in the target
        QStringList programFiles;  // what stands in the real folder afterwards; empty: the place is gone
        std::function<void()> act;
    };
    const QString candidate = paths.holvaDir() + QStringLiteral("00000000");
    // The order matters little to the checks but shapes the folders: the first round turns the
    // candidate folder into a real one, and the second place lies inside it.
    const Place places[] = {
        {"candidate folder",
         candidate,
         QStringLiteral("blank1.c"),
         {QStringLiteral("blank1.c"), QStringLiteral("modi1.c"), QStringLiteral("prog1.c")},
         [&] { EXPECT_TRUE(onmachine::PrepareTestDir(*module, testModule, compress)); }},
        {"答案",
         candidate + u("/答案"),
         QStringLiteral("blank1.c"),
         {QStringLiteral("blank1.c")},
         [&] { resultWindow()->ExportAnswers(); }},
        {"Temp",
         tempFolder(),
         QStringLiteral("Record1.txt"),
         {},
         [&] {
             entries.inner.calls.clear();
             entries.tempWasALink = false;
             onmachine::ScoreCells cells;
             onmachine::GradingRun({state, paths, testModule, compress, entries}).run(cells);
             ASSERT_EQ(entries.inner.calls.size(), 3u);
             EXPECT_EQ(entries.inner.calls[0].tempFiles,
                       (QStringList{QStringLiteral("Record1.txt"), QStringLiteral("Record2.txt"),
                                    QStringLiteral("Record3.txt")}));
             EXPECT_FALSE(entries.tempWasALink);
         }},
    };
    int n = 0;
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        // The counter gives each place a target of its own, so damage done in one round cannot be
        // mistaken for another's.
        const QString target = tmp.filePath(QStringLiteral("elsewhere/%1").arg(n++));
        writeBytes(target + QStringLiteral("/mine.txt"), "mine");
        // This file has a name the operation writes itself. Writing through the link would change
        // its text, while emptying through the link would remove it together with the two other
        // files.
        writeBytes(target + u'/' + p.programFileName, "mine too");
        writeBytes(target + QStringLiteral("/sub/deep.txt"), "deep");
        QDir().mkpath(QFileInfo(p.place).path());
        ASSERT_TRUE(QFile::link(target, p.place));

        fakes::EndProgramGuard guard;
        p.act();

        QStringList expected{QStringLiteral("mine.txt"), p.programFileName, QStringLiteral("sub")};
        // The position of the program's file depends on its name: Record1.txt sorts before
        // mine.txt because capitals come first. Sorting gives the same order as entriesOf().
        expected.sort();
        EXPECT_EQ(entriesOf(target), expected);
        EXPECT_EQ(readBytes(target + QStringLiteral("/mine.txt")), QByteArray("mine"));
        EXPECT_EQ(readBytes(target + u'/' + p.programFileName), QByteArray("mine too"));
        EXPECT_EQ(readBytes(target + QStringLiteral("/sub/deep.txt")), QByteArray("deep"));
        const QFileInfo place(p.place);
        // The link itself must be gone. After opening a set or exporting, a real folder stands in
        // its place; after grading nothing does.
        EXPECT_FALSE(place.isSymLink());
        if (p.programFiles.isEmpty()) {
            EXPECT_FALSE(place.exists());
        } else {
            EXPECT_TRUE(place.isDir());
            EXPECT_EQ(entriesOf(p.place), p.programFiles);
        }
        EXPECT_TRUE(dialogs.messages.empty() || dialogs.messages.back().caption == QStringLiteral("Kavrin"));
    }
}

TEST_F(LinkPlacesTest, ExportOutsideTheCandidateRootIsRefusedAndTheWindowCloses)
{
    state.ExamMode = 1;
    // The first two and last six characters make the folder name "12/../..". Below the HOLVA
    // folder this climbs two levels, so the export would land in home/答案, where a file is put to
    // see whether it survives.
    state.TicketNumber = QStringLiteral("123456abcd/../..");
    writeBytes(tmp.filePath(QStringLiteral("home/答案/mine.txt")), "mine");
    onmachine::OperScoreForm* form = resultWindow();
    ASSERT_NE(form, nullptr);
    // Drops anything shown while the window opened, so that the single box counted below belongs
    // to the export.
    dialogs.messages.clear();

    fakes::EndProgramGuard guard;
    form->ExportAnswers();

    // The message names the path as it was asked for, with the climbing parts still in it.
    const QString asked = paths.holvaDir() + u("12/../../答案");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, platform::outsideFolderText(asked));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_TRUE(launcher.folders.isEmpty());
    EXPECT_EQ(readBytes(tmp.filePath(QStringLiteral("home/答案/mine.txt"))), QByteArray("mine"));
    EXPECT_EQ(entriesOf(tmp.filePath(QStringLiteral("home/答案"))), QStringList{QStringLiteral("mine.txt")});
    EXPECT_FALSE(windows.isLoaded(QStringLiteral("OperScoreForm")));
    EXPECT_TRUE(windows.window(QStringLiteral("FunctionForm"))->isVisible());
}
