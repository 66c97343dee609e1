/*
 * Drives the answer-replay window with mouse and key events against real paper files in a
 * temporary folder, and checks its list, header line and paper box. Papers are written first and
 * the window opened afterwards, because it takes its list from the folder while loading. Viewing
 * reads the chosen file again, so a test can change a file between listing and viewing to reach
 * the refusal paths. One test builds its file by filling in and grading a written paper; the
 * others lay out the bytes by hand.
 */
#include "errorbook/ResultRecordForm.h"

#include "../written/PaperModule.h"
#include "PaperFiles.h"
#include "errorbook/GradedPaperFolder.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "fakes/QtPrinters.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PictureButton.h"
#include "platform/UserSettings.h"
#include "state/GerneralModule.h"
#include "written/choicefrm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds what one replay window needs. Members are built in the order they are declared and
// destroyed in reverse, so dir has to stay above paths, which takes its path, and windows stays
// last so that it goes while the things its factory hands over still exist.
struct ReplayFixture {
    QTemporaryDir dir;
    platform::AppPaths paths{dir.path()};
    state::ProgramState state;
    fakes::FakeDialogs dialogs;
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;

    ReplayFixture()
    {
        state.SubjectTitle = QStringLiteral("Lintra");
        state.TicketNumber = QStringLiteral("3601021700012347");
        // The factory captures this, so the fixture must stay where it was built. The form is made
        // only when the window is asked for, which lets a test change state or write papers after
        // constructing the fixture.
        windows.factories[QStringLiteral("ResultRecordForm")] = [this] {
            return new errorbook::ResultRecordForm({state, paths, dialogs, pictures, windows});
        };
    }

    QString folder() const { return dir.filePath(QStringLiteral("save")); }
    // Writes one paper and returns its path. Score "87", time "9:05:02" and body "first" become
    // "总得分:  87分   时间: &*()9:05:02##*##^%%%@@first"; the window then lists "9:05:02" and shows the
    // header without the two markers. Only the body may hold Chinese, as the other arguments are
    // read as Latin-1, and it ends at its first zero byte.
    QString paper(const char* name, const char* score, const char* time, const char* body)
    {
        return writePaperFile(
            folder(), QString::fromLatin1(name),
            paperBytes(QString::fromLatin1(score), QString::fromLatin1(time), QString::fromUtf8(body)));
    }

    // Call this after the papers are written and the state is set: later changes do not reach a
    // list or a user line that is already filled.
    errorbook::ResultRecordForm* open()
    {
        windows.show(QStringLiteral("ResultRecordForm"));
        return replay();
    }
    // The cast holds because the factory above registers this very class under the name. The
    // window is looked up at each call, so no pointer is kept that could outlive it.
    errorbook::ResultRecordForm* replay() const
    {
        return static_cast<errorbook::ResultRecordForm*>(windows.loaded(QStringLiteral("ResultRecordForm")));
    }
    // Finds a widget by object name and type together; a widget of that name but another class
    // gives null.
    template <typename T = QWidget> T* child(const char* name) const
    {
        return replay()->findChild<T*>(QString::fromLatin1(name));
    }
    QTreeWidget* list() const { return child<QTreeWidget>("ResultListView"); }
    QString header() const { return child<QLineEdit>("RecordText")->text(); }
    QString shownPaper() const { return child<QTextEdit>("RecordRichText")->toPlainText(); }
    platform::PictureButton* button(const char* name) const { return child<platform::PictureButton>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Gives the first column from top to bottom, so comparing the result checks both the number of
    // entries and their order.
    QStringList titles() const
    {
        QStringList t;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            t << list()->topLevelItem(i)->text(0);
        return t;
    }
    // The event goes to the viewport, not to the tree itself, because visualItemRect gives
    // viewport coordinates. The index must be that of an existing entry.
    void clickEntry(int i)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->topLevelItem(i)).center());
    }
};

}  // namespace

TEST(ResultRecordForm, LoadListsThePapersAndShowsTheFirstHeader)
{
    ReplayFixture fx;
    // The later paper is written first, so the order expected below cannot come from the order of
    // writing. Nor can it come from sorting the titles as text, which would put "10:00:00" before
    // "9:05:02".
    fx.paper("200_sav.dat", "60", "2026/3/7 10:00:00", "second");
    fx.paper("100_sav.dat", "87", "2026/3/7 9:05:02", "first");
    // The upper-case ending keeps this file out of the list: only two titles are expected below.
    fx.paper("300_SAV.DAT", "10", "ignored", "x");
    auto* w = fx.open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kavrin"));
    EXPECT_EQ(w->size(), QSize(802, 601));
    EXPECT_TRUE(fx.pictures.loads.contains(QStringLiteral("res\\img\\答题再现.gif")));
    EXPECT_EQ(fx.child<QLabel>("UserID")->text(), QStringLiteral("用户名:Lintra"));
    EXPECT_EQ(fx.child<QLabel>("ModelType")->text(), QStringLiteral("所在模块:  笔试部分->答题再现"));
    EXPECT_EQ(fx.titles(),
              (QStringList{QStringLiteral("2026/3/7 9:05:02"), QStringLiteral("2026/3/7 10:00:00")}));
    EXPECT_TRUE(fx.list()->topLevelItem(0)->isSelected());
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  87分   时间: 2026/3/7 9:05:02"));
    // Loading selects the first entry and shows its header, but the body stays empty until the
    // paper is viewed.
    EXPECT_TRUE(fx.shownPaper().isEmpty());
    EXPECT_FALSE(fx.button("Picture1")->isVisible());
    EXPECT_EQ(fx.button("ShowResultCommand")->cursor().shape(), Qt::BitmapCursor);

    // Selection changes the header only; the view shows the selected paper and
    // brings the delete button.
    fx.click("ShowResultCommand");
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("first"));
    EXPECT_TRUE(fx.button("Picture1")->isVisible());
    fx.clickEntry(1);
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  60分   时间: 2026/3/7 10:00:00"));
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("first"));
    // A double click on an entry views it, just as the view button does.
    QTest::mouseDClick(fx.list()->viewport(), Qt::LeftButton, {},
                       fx.list()->visualItemRect(fx.list()->topLevelItem(1)).center());
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("second"));
}

// A paper taller than its box opens at its beginning, the first one viewed
// and the next one viewed after the candidate scrolled down; the box takes
// no typing.
TEST(ResultRecordForm, ALongPaperOpensAtItsBeginningAndTakesNoTyping)
{
    ReplayFixture fx;
    // The UTF-8 bytes are kept in named arrays because paper() takes plain pointers into them.
    const QByteArray first = checks::tallText(QStringLiteral("第一份")).toUtf8();
    const QByteArray second = checks::tallText(QStringLiteral("第二份")).toUtf8();
    fx.paper("100_sav.dat", "87", "2026/3/7 9:05:02", first.constData());
    fx.paper("200_sav.dat", "60", "2026/3/7 10:00:00", second.constData());
    auto* w = fx.open();
    checks::showActive(w);
    auto* box = fx.child<QTextEdit>("RecordRichText");
    fx.click("ShowResultCommand");
    EXPECT_TRUE(fx.shownPaper().startsWith(QStringLiteral("第一份\n")));
    checks::expectAtStart(box);
    // Without this scroll the box would still stand at its top from the first paper, and the
    // second check for the start would prove nothing.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    fx.clickEntry(1);
    QTest::mouseDClick(fx.list()->viewport(), Qt::LeftButton, {},
                       fx.list()->visualItemRect(fx.list()->topLevelItem(1)).center());
    EXPECT_TRUE(fx.shownPaper().startsWith(QStringLiteral("第二份\n")));
    checks::expectAtStart(box);
    checks::expectTypingRefused(box);
}

// A listed paper that has since grown past the cap, or to more text or line
// ends than a paper can have, is never laid out: the header and the paper
// box keep what they showed.
TEST(ResultRecordForm, APaperGrownPastTheCapIsNotShown)
{
    struct Case {
        const char* name;
        // Called with the path of a paper that is already listed. It returns void because the
        // ASSERT macros used inside need a function that does.
        std::function<void(const QString&)> grow;
    };
    const Case cases[] = {
        {"one byte past the cap",
         [](const QString& path) {
             // The paper's text stays as it was at the front of the file, so size alone is what
             // refuses it.
             QFile grown(path);
             ASSERT_TRUE(grown.resize(platform::filecap::kGradedPaper + 1));
         }},
        {"more text than a paper can have, in fewer bytes than the cap",
         [](const QString& path) {
             // Rounding the division down leaves the body at most 4 characters short of the limit.
             // The header "总得分:  87分   时间: 9:05:02" adds 23, so the whole is at least 19
             // characters over.
             const QString words = QStringLiteral("word ").repeated(errorbook::kMostPaperChars / 5);
             writePaperFile(QFileInfo(path).path(), QFileInfo(path).fileName(),
                            paperBytes(QStringLiteral("87"), QStringLiteral("9:05:02"), words));
             // Makes sure the file is still below the byte cap, so that the refusal must come from
             // the length of the text.
             ASSERT_LT(QFileInfo(path).size(), platform::filecap::kGradedPaper);
         }},
        {"2 million empty lines, far more than a paper can have",
         [](const QString& path) {
             // The body is 100 characters below the limit and the 23 of the header still leave 77
             // to spare, so only the number of line ends can refuse this paper.
             writePaperFile(QFileInfo(path).path(), QFileInfo(path).fileName(),
                            paperBytes(QStringLiteral("87"), QStringLiteral("9:05:02"),
                                       QString(errorbook::kMostPaperChars - 100, u'\n')));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayFixture fx;
        const QString path = fx.paper("100_sav.dat", "87", "9:05:02", "first");
        fx.open();
        // The paper has to be listed while it is still small; growing it before the window opens
        // would test the listing instead of the viewing.
        ASSERT_EQ(fx.titles(), QStringList{QStringLiteral("9:05:02")});
        c.grow(path);
        fx.click("ShowResultCommand");
        EXPECT_TRUE(fx.shownPaper().isEmpty());
        EXPECT_EQ(fx.header(), QStringLiteral("总得分:  87分   时间: 9:05:02"));
    }
}

// A paper made by hand whose body is one run of 1 MiB without a place to
// break (no answer box takes more than 32,767 characters) is shown whole
// with its lines broken anywhere, which Qt lays out in linear time; the next
// paper is wrapped at word boundaries again.
TEST(ResultRecordForm, ARunLongerThanAnAnswerBoxIsBrokenAnywhere)
{
    ReplayFixture fx;
    // 1 << 20 is 1,048,576 characters, about 32 times what an answer box takes. The closing \par
    // must add no empty line, since the text shown is compared with the bare run.
    const QByteArray run = "{\\rtf1\\ansi " + QByteArray(1 << 20, 'a') + "\\par }";
    fx.paper("100_sav.dat", "87", "9:05:02", run.constData());
    fx.paper("200_sav.dat", "60", "9:10:00", "{\\rtf1 second paper}");
    fx.open();
    auto* box = fx.child<QTextEdit>("RecordRichText");
    fx.click("ShowResultCommand");
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(fx.shownPaper(), QString(1 << 20, u'a'));
    fx.clickEntry(1);
    fx.click("ShowResultCommand");
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("second paper"));
    // The wrap mode belongs to the box and would carry over from the paper before, so it has to be
    // chosen anew for each body.
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// A paper of thousands of paragraphs in 908-point type, well under the cap,
// would be laid out taller than Qt's layout can go, which never returns: it
// is shown with its fonts shrunk.
TEST(ResultRecordForm, APaperTooTallForTheLayoutIsShownShrunk)
{
    ReplayFixture fx;
    // RTF gives font sizes in half points, so \fs1816 is 908 points. At 96 dots per inch that is
    // about 1,211 pixels a line, and 7000 lines need some 8,474,000, more than the 1 << 23 =
    // 8,388,608 checked below.
    QString body = QStringLiteral("{\\rtf1\\fs1816 ");
    for (int i = 0; i < 7000; ++i)
        body += QStringLiteral("a\\par ");
    fx.paper("100_sav.dat", "87", "9:05:02", (body + u'}').toUtf8().constData());
    fx.open();
    fx.click("ShowResultCommand");
    const QTextDocument* doc = fx.child<QTextEdit>("RecordRichText")->document();
    // Shrinking may change the fonts only: every paragraph must still be there.
    EXPECT_EQ(doc->toPlainText().count(u'a'), 7000);
    EXPECT_LT(doc->size().height(), 1 << 23);
}

// The largest paper the written paper can write: 40 choice items and 20
// fill-in items of two blanks (as many as the paper's tables hold), every box
// filled to its limit with a character code page 936 lacks, which the graded
// paper carries as "\u-24666?", nine bytes. It is listed and shown whole, in
// the 9-point 宋体 the written paper writes; the same file grown one byte
// past the cap is passed over.
TEST(ResultRecordForm, TheLargestPaperTheWrittenPaperWritesIsListedAndShown)
{
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    platform::UserSettings settings(tmp.filePath(QStringLiteral("home/Vizur.ini")));
    const auto module = paperModule(tmp, dialogs, settings);
    pentables::paper(*module->DbConnection, 1, 40, std::vector<int>(20, 2));
    // The 130 milliseconds do not show in the title or the header, which stop at the second.
    const platform::ManualClock clock(QDateTime(QDate(2026, 3, 7), QTime(12, 34, 56, 130)));
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;
    windows.factories[QStringLiteral("choicefrm")] = [&] {
        return new written::choicefrm({*module, windows, pictures, clock});
    };
    windows.factories[QStringLiteral("ResultRecordForm")] = [&] {
        return new errorbook::ResultRecordForm({*module, module->paths(), dialogs, pictures, windows});
    };

    // Chooses the paper put into the tables above under number 1, and has to be set before the
    // window loads it.
    module->TopicID = 1;
    auto* paper = static_cast<written::choicefrm*>(windows.load(QStringLiteral("choicefrm")));
    const QChar worst(0x9FA6);
    qsizetype typed = 0;
    // 20 fill-in items of two blanks make 40 boxes, Text1(0) to Text1(39). The choice items are
    // left unanswered.
    for (int k = 0; k < 40; ++k) {
        auto* box = paper->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(k));
        ASSERT_NE(box, nullptr) << k;
        box->setText(QString(box->maxLength(), worst));
        typed += box->text().size();
    }
    // This click grades the paper and saves it; savedPath() below names the file it wrote.
    QTest::mouseClick(paper->findChild<QWidget*>(QStringLiteral("zidongpingfen")), Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.empty());
    const QString path = paper->savedPath();
    ASSERT_FALSE(path.isEmpty());
    // A lower bound that shows each character really took its nine bytes. With 32,767 in each of
    // the 40 boxes, typed is 1,310,680 and the answers alone take 11,796,120 bytes.
    EXPECT_GE(QFileInfo(path).size(), 9 * typed);
    windows.unload(QStringLiteral("choicefrm"));

    // Unloading first makes each call build a new window, which reads the folder again.
    const auto replay = [&] {
        windows.unload(QStringLiteral("ResultRecordForm"));
        windows.show(QStringLiteral("ResultRecordForm"));
        return windows.loaded(QStringLiteral("ResultRecordForm"));
    };
    QWidget* w = replay();
    const auto* list = w->findChild<QTreeWidget*>(QStringLiteral("ResultListView"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("2026/3/7 12:34:56"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("RecordText"))->text(),
              QStringLiteral("总得分:  0分   时间: 2026/3/7 12:34:56"));
    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("ShowResultCommand")), Qt::LeftButton);
    const QString shown = w->findChild<QTextEdit*>(QStringLiteral("RecordRichText"))->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("一 、选择题    本题共得 (0) 分\n（1）选择题1\n")));
    // An equal count means that no answer was cut on the way through the file and back.
    EXPECT_EQ(shown.count(worst), typed);
    EXPECT_TRUE(shown.contains(QStringLiteral("（20）填空题20【1】\n考生答案:  \n") + QString(32767, worst)));
    // Collects each different pair of font family and size once, over all runs of all paragraphs.
    // A single entry at the end therefore means that the whole paper has one font.
    QStringList formats;
    const QTextDocument* doc = w->findChild<QTextEdit*>(QStringLiteral("RecordRichText"))->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            const QString shownAs = format.fontFamilies().toStringList().join(u',') + u' '
                                    + QString::number(format.fontPointSize());
            if (!formats.contains(shownAs))
                formats << shownAs;
        }
    }
    EXPECT_EQ(formats, QStringList{QStringLiteral("宋体 9")});

    QFile grown(path);
    // The same file was listed a moment ago, so the empty list below can only come from the added
    // size.
    ASSERT_TRUE(grown.resize(platform::filecap::kGradedPaper + 1));
    w = replay();
    EXPECT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("ResultListView"))->topLevelItemCount(), 0);
}

TEST(ResultRecordForm, UserLineInTheMockTest)
{
    ReplayFixture fx;
    // Set before the window opens, since the user line is filled on loading; with the mode left
    // alone it shows the user name instead.
    fx.state.ExamMode = 1;
    fx.open();
    EXPECT_EQ(fx.child<QLabel>("UserID")->text(), QStringLiteral("准考证号:  3601021700012347"));
    EXPECT_TRUE(fx.titles().isEmpty());
    EXPECT_TRUE(fx.header().isEmpty());
    // Nothing to view: the delete button stays hidden.
    fx.click("ShowResultCommand");
    EXPECT_FALSE(fx.button("Picture1")->isVisible());
}

// Two papers saved in one second carry one title; each entry is still its own file.
TEST(ResultRecordForm, TwoPapersOfOneSecondAreTwoEntries)
{
    ReplayFixture fx;
    // 45296 is 12 × 3600 + 34 × 60 + 56, the time of the title in seconds after midnight. Only the
    // fraction tells the two names apart, so an entry must lead to its file by path and not by
    // title.
    const QString a = fx.paper("45296.1_sav.dat", "87", "2026/3/7 12:34:56", "paper a");
    const QString b = fx.paper("45296.7_sav.dat", "42", "2026/3/7 12:34:56", "paper b");
    fx.open();
    ASSERT_EQ(fx.titles(), QStringList(2, QStringLiteral("2026/3/7 12:34:56")));
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  87分   时间: 2026/3/7 12:34:56"));
    fx.click("ShowResultCommand");
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("paper a"));
    fx.clickEntry(1);
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  42分   时间: 2026/3/7 12:34:56"));
    fx.click("ShowResultCommand");
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("paper b"));

    // Delete asks nothing and removes that one file.
    fx.click("Picture1");
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_EQ(fx.titles(), QStringList{QStringLiteral("2026/3/7 12:34:56")});
    // After the deletion the header is that of the remaining paper, while the paper box is emptied
    // and not filled with the next one.
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  87分   时间: 2026/3/7 12:34:56"));
    EXPECT_TRUE(fx.shownPaper().isEmpty());
}

TEST(ResultRecordForm, DeletingTheLastPaperKeepsTheHeaderLine)
{
    ReplayFixture fx;
    const QString only = fx.paper("9_sav.dat", "90", "2026/3/7 8:00:00", "only");
    fx.open();
    fx.click("ShowResultCommand");
    fx.click("Picture1");
    EXPECT_FALSE(QFileInfo::exists(only));
    EXPECT_TRUE(fx.titles().isEmpty());
    EXPECT_TRUE(fx.shownPaper().isEmpty());
    // No entry is left to take a header from, so the line keeps that of the deleted paper.
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  90分   时间: 2026/3/7 8:00:00"));
    // With the list empty, view and delete do nothing.
    fx.click("ShowResultCommand");
    fx.click("Picture1");
    EXPECT_TRUE(fx.dialogs.messages.empty());
}

TEST(ResultRecordForm, AFileThatCannotBeDeletedStaysListed)
{
    ReplayFixture fx;
    const QString stuck = fx.paper("1_sav.dat", "50", "2026/3/7 8:00:00", "stuck");
    fx.paper("2_sav.dat", "70", "2026/3/7 9:00:00", "other");
    fx.open();
    // The paper is viewed while its file can still be read, so the box has a text that the failed
    // deletion must leave alone.
    fx.click("ShowResultCommand");
    // The file is replaced by a folder holding a file: no unlink removes it.
    ASSERT_TRUE(QFile::remove(stuck));
    ASSERT_TRUE(QDir().mkpath(stuck));
    // The file inside also keeps a plain folder removal from succeeding, as that needs an empty
    // folder.
    writePaperFile(stuck, QStringLiteral("inside"), "x");
    fx.click("Picture1");
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    // The message names the full path in the system's own notation and gives the reason on a
    // second line.
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("答题记录删除失败：")
                                               + QDir::toNativeSeparators(stuck)
                                               + QStringLiteral("\n这是一个文件夹，不是文件"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(fx.titles().size(), 2);
    EXPECT_EQ(fx.shownPaper(), QStringLiteral("stuck"));
    EXPECT_TRUE(QFileInfo::exists(stuck));
}

TEST(ResultRecordForm, KeyDownShowsTheHeaderOfTheEntrySelectedBeforeTheKey)
{
    ReplayFixture fx;
    fx.paper("1_sav.dat", "10", "t1", "a");
    fx.paper("2_sav.dat", "20", "t2", "b");
    fx.paper("3_sav.dat", "30", "t3", "c");
    fx.open();
    fx.clickEntry(1);
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  20分   时间: t2"));
    // The header is taken from the selection as it stands before the key moves it: Down goes from
    // entry 1 to entry 2 and shows t2, then Up goes back to entry 1 and shows t3.
    QTest::keyClick(fx.list(), Qt::Key_Down);
    EXPECT_TRUE(fx.list()->topLevelItem(2)->isSelected());
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  20分   时间: t2"));
    QTest::keyClick(fx.list(), Qt::Key_Up);
    EXPECT_EQ(fx.header(), QStringLiteral("总得分:  30分   时间: t3"));
}

// The list of papers copies nothing.
TEST(ResultRecordForm, TheListCopiesNothing)
{
    ReplayFixture fx;
    fx.paper("1_sav.dat", "10", "t1", "a");
    fx.paper("2_sav.dat", "20", "t2", "b");
    fx.open();
    checks::expectCopyKeysCopyNothing(fx.list(), 1);
}

TEST(ResultRecordForm, CloseShowsTheMainMenu)
{
    // The window manager's close and the form's own button must both end in the main menu.
    for (bool byWindowManager : {false, true}) {
        ReplayFixture fx;
        // QPointer turns null when the window is destroyed, which makes the deletion visible
        // without touching freed memory.
        QPointer<errorbook::ResultRecordForm> w = fx.open();
        if (byWindowManager)
            w->close();
        else
            fx.click("guanbi");
        // Deferred deletions wait for an event loop, which does not run here, so they are
        // delivered by hand. Repeating it also catches a deletion that is posted during an earlier
        // round.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
        ASSERT_NE(fx.windows.loaded(QStringLiteral("FunctionForm")), nullptr);
        EXPECT_TRUE(fx.windows.loaded(QStringLiteral("FunctionForm"))->isVisible());
    }
}
