/*
 * Drives the written paper window as a user would and checks what reaches the screen, the module,
 * the database and the save folder. PaperFixture sets up a temporary program folder, a question
 * database, recorded message boxes and a clock that stands still, and opens windows through named
 * factories. The tests find controls by object name, click or type, and then compare state. The
 * later tests cover the answers window and the ways into a paper, namely the level test, the mock
 * test and the two pickers. The order matters in most of them: the set number goes into the module
 * before a window is loaded.
 */
#include "written/choicefrm.h"

#include "../onmachine/PracticeWindowFixture.h"
#include "../state/PenTables.h"
#include "PaperModule.h"
#include "fakes/CopyRoutes.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "fakes/TextCuts.h"
#include "platform/Fonts.h"
#include "platform/PictureButton.h"
#include "platform/RandomSource.h"
#include "platform/RichText.h"
#include "state/DataFiles.h"
#include "written/FindTopicForm.h"
#include "written/GradedPaperFile.h"
#include "written/PaperOpener.h"
#include "written/PenPickers.h"
#include "written/answerfrm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Message boxes recorded and answered by FakeDialogs; `whileShown` runs as if
// the box's own event loop delivered something while it was open.
class HookedDialogs final : public platform::Dialogs {
public:
    using platform::Dialogs::message;
    // Public so that tests can queue the answers to coming questions and read back the boxes
    // shown.
    fakes::FakeDialogs inner;
    std::function<void()> whileShown;

    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        if (whileShown) {
            // The hook is taken out and cleared before it runs. If it raised a message box itself,
            // that box would otherwise start the same hook again without end.
            const auto run = std::move(whileShown);
            whileShown = nullptr;
            run();
        }
        return inner.message(request);
    }
    std::optional<QString> openFile(const platform::OpenFileRequest& request) override
    {
        return inner.openFile(request);
    }
};

class FixedDraws final : public platform::RandomSource {
public:
    int draw = 1;
    // Ignores the bounds it is asked for, so a test must itself pick a draw that fits the range.
    int between(int, int) override { return draw; }
};

const QString kLeaveQuestion = QStringLiteral("试卷尚未评分，退出后本次答案将不会保存。确定要退出吗？");

// A program folder with the written tables; paper 1 is full-size.
struct PaperFixture {
    // Stands first and is therefore destroyed last, so the folder is still there while the
    // database and the windows that use it go away. The module comes after the dialogs and
    // settings it is given for the same reason.
    QTemporaryDir tmp;
    HookedDialogs dialogs;
    // 12:34:56.130 gives the file name 45296.13_sav.dat, which many tests below expect. The time
    // does not move by itself, so no test depends on how fast it runs.
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(12, 34, 56, 130))};
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;

    // Blanks per fill-in item: 15 items with 19 boxes together. Item 1 owns box 0, item 2 boxes 1
    // and 2, item 3 box 3, which the tests below rely on.
    static std::vector<int> fullSizeBlanks() { return {1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1}; }

    PaperFixture()
    {
        module = paperModule(tmp, dialogs, userSettings);
        pentables::paper(*module->DbConnection, 1, 40, fullSizeBlanks());
        // The factory runs when the window is loaded, not here, so a test can still add papers or
        // change the module before opening one.
        windows.factories[QStringLiteral("choicefrm")] = [this] {
            return new written::choicefrm({*module, windows, pictures, clock});
        };
    }

    QString programDir() const { return tmp.filePath(QStringLiteral("Tarvo")); }
    platform::Database& db() { return *module->DbConnection; }

    written::choicefrm* open(qint32 th)
    {
        // The set must be in the module before the load, because the window takes its set number
        // from there and then keeps it.
        module->TopicID = th;
        return static_cast<written::choicefrm*>(windows.load(QStringLiteral("choicefrm")));
    }
    written::choicefrm* paper() const
    {
        // Null when no paper is loaded, which several tests use as the sign that it has closed.
        return static_cast<written::choicefrm*>(windows.loaded(QStringLiteral("choicefrm")));
    }
    template <typename T = QWidget> static T* find(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        // A wrong name is reported with the name itself, but the null is still returned, so a
        // caller that uses it at once will stop there.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Sends mouse events to the control instead of calling its code, so a disabled button stays
    // without effect here too.
    static void click(QWidget* w, const QString& name) { QTest::mouseClick(find(w, name), Qt::LeftButton); }
    static void choose(QWidget* w, int item, char letter)
    {
        click(w, QStringLiteral("Label%1(%2)").arg(QLatin1Char(letter)).arg(item));
    }
    static void type(QWidget* w, int box, const QString& text)
    {
        // Sets the text in one go, without focus or key presses; tests about focus or the keyboard
        // use QTest or setFocus instead.
        find<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(box))->setText(text);
    }
    QStringList savedPapers() const
    {
        // A missing save folder gives an empty list, so this can be called before anything has
        // been saved.
        return QDir(QDir(programDir()).filePath(QStringLiteral("save"))).entryList(QDir::Files);
    }
    static QStringList rowTexts(QTreeWidget* lv, int row)
    {
        QStringList out;
        const QTreeWidgetItem* item = lv->topLevelItem(row);
        // A row that does not exist comes back as an empty list and fails the comparison instead
        // of crashing the test.
        if (!item)
            return out;
        for (int c = 0; c < 4; ++c)
            out << item->text(c);
        return out;
    }
    static void activate(QWidget* w)
    {
        w->show();
        // Qt hands out keyboard focus only inside the active window, so tests that depend on focus
        // changes or key presses call this first.
        QApplication::setActiveWindow(w);
    }
};

QColor background(QLabel* l)
{
    return l->palette().color(QPalette::Window);
}

}  // namespace

TEST(choicefrm, FullSizePaperBuildsItsTextCardAndHiddenList)
{
    // The full-size paper has 40 choice items and 15 fill-in items with 19 boxes; the index limits
    // and the row counts below follow from these numbers.
    PaperFixture fx;
    auto* w = fx.open(1);
    EXPECT_EQ(w->objectName(), QStringLiteral("choicefrm"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kavrin"));
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("BT"))->text(),
              QStringLiteral("全真模拟试卷（1）"));
    EXPECT_EQ(fx.module->RemainSeconds, 5400);
    // -1 means that neither a choice item nor a box is current, as on a fresh paper.
    EXPECT_EQ(fx.module->CurChoice, -1);
    EXPECT_EQ(fx.module->CurBlank, -1);
    EXPECT_TRUE(w->timer()->isActive());
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("timeleft"))->text(),
              QStringLiteral("剩余时间："));

    auto* last = PaperFixture::find<QLabel>(w, QStringLiteral("ChoiceIDLable(40)"));
    EXPECT_FALSE(last->isHidden());
    EXPECT_EQ(last->text(), QStringLiteral("40"));
    // Positions are design units divided by 15 in whole numbers, so fractions are cut off: 4720 /
    // 15 gives 314, not 314.67. The expected values use the same division to match to the pixel.
    EXPECT_EQ(last->geometry(), QRect(3030 / 15, 4720 / 15, 255 / 15, 255 / 15));
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("LabelA(9)"))->pos(), QPoint(100 / 15, 1940 / 15));
    // Choice items count from 1, so the controls with index 0 exist but stay hidden.
    EXPECT_TRUE(PaperFixture::find<QLabel>(w, QStringLiteral("ChoiceIDLable(0)"))->isHidden());
    EXPECT_TRUE(PaperFixture::find<QLabel>(w, QStringLiteral("LabelD(0)"))->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("ChoiceIDLable(41)")), nullptr);

    const int boxes = 19;
    EXPECT_EQ(w->paper().boxCount(), boxes);
    EXPECT_FALSE(PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(18)"))->isHidden());
    // Boxes count from 0, so 19 of them end at index 18.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text1(19)")), nullptr);
    // The fill-in numbers also count from 0, and the label with index 14 shows 15. The next label
    // exists but is hidden, unlike the next box, which was never made.
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(14)"))->text(), QStringLiteral("15"));
    EXPECT_FALSE(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(14)"))->isHidden());
    EXPECT_TRUE(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(15)"))->isHidden());
    // Item 2 has two blanks: its number stands beside its first box, item 3's beside box 3.
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(2)"))->y(), (6000 + 3 * 500 + 80) / 15);

    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    EXPECT_TRUE(lv->isHidden());
    // One heading, 40 choice rows, a second heading and 19 blank rows make 61. Row 41 is therefore
    // the second heading and row 42 the first blank, which later tests count on.
    EXPECT_EQ(lv->topLevelItemCount(), 1 + 40 + 1 + boxes);
    EXPECT_EQ(lv->topLevelItem(0)->text(0), QStringLiteral("选择题"));
    EXPECT_TRUE(lv->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(lv->topLevelItem(40)->text(0), QStringLiteral("第40题"));
    EXPECT_EQ(lv->topLevelItem(41)->text(0), QStringLiteral("填空题"));
    EXPECT_EQ(lv->topLevelItem(42)->text(0), QStringLiteral("第1空"));
    EXPECT_EQ(lv->headerItem()->text(3), QStringLiteral("对错"));

    const QString text = PaperFixture::find<QTextEdit>(w, QStringLiteral("wb"))->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n\n一、选择题\n在下列各题的A）、B）、C）、D）四个选项中")));
    EXPECT_TRUE(text.contains(QStringLiteral("（40）选择题40\nA）甲\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("（15）填空题15【1】")));
    EXPECT_EQ(PaperFixture::find<QTextEdit>(w, QStringLiteral("wb"))->textCursor().position(), 0);

    auto* answers = PaperFixture::find<platform::PictureButton>(w, QStringLiteral("daanfenxi"));
    // The answers stay out of reach until the paper is marked or the caller switches the button
    // on.
    EXPECT_FALSE(answers->isEnabled());
    EXPECT_EQ(answers->picture(), QStringLiteral("res\\img\\答案分析3.bmp"));
    EXPECT_FALSE(PaperFixture::find<platform::PictureButton>(w, QStringLiteral("cuotiku"))->isEnabled());
    EXPECT_TRUE(fx.pictures.loads.contains(QStringLiteral("res\\img\\背景.bmp")));
    EXPECT_TRUE(fx.pictures.loads.contains(QStringLiteral("res\\img\\答题解析(背景).gif")));
}

TEST(choicefrm, TitlesOfPastPapersAndAnEmptySet)
{
    PaperFixture fx;
    // The fixture counts 12 regular papers, so set 14 is the second past paper and takes its title
    // from the list of names. The database has no rows for it.
    auto* w = fx.open(14);
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("BT"))->text(),
              QStringLiteral("Kavrin2008年9月真卷"));
    // No rows: the two headings, nothing on the card.
    EXPECT_EQ(w->paper().choiceItems.size(), 0u);
    EXPECT_TRUE(PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(0)"))->isHidden());
    EXPECT_TRUE(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(0)"))->isHidden());
    // The two headings are there even without a single item.
    EXPECT_EQ(PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"))->topLevelItemCount(), 2);
    EXPECT_TRUE(PaperFixture::find<QTextEdit>(w, QStringLiteral("wb"))
                    ->toPlainText()
                    .contains(QStringLiteral("二、填空题")));
}

TEST(choicefrm, LettersAndBoxesColourTheCard)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    PaperFixture::choose(w, 5, 'C');
    // The second letter replaces the first: only A is black afterwards, and C is white again.
    PaperFixture::choose(w, 5, 'A');
    EXPECT_EQ(background(PaperFixture::find<QLabel>(w, QStringLiteral("LabelA(5)"))), QColor(0, 0, 0));
    for (const char* other : {"LabelB(5)", "LabelC(5)", "LabelD(5)"})
        EXPECT_EQ(background(PaperFixture::find<QLabel>(w, QString::fromLatin1(other))),
                  QColor(255, 255, 255))
            << other;
    auto* number = PaperFixture::find<QLabel>(w, QStringLiteral("ChoiceIDLable(5)"));
    EXPECT_EQ(number->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(number->font().bold());
    EXPECT_TRUE(number->font().italic());
    EXPECT_EQ(fx.module->CurChoice, 5);
    EXPECT_EQ(fx.module->CurBlank, -1);
    EXPECT_EQ(w->model().choiceAnswer(5), QStringLiteral("A"));

    // Item 2 owns boxes 1 and 2.
    auto* label2 = PaperFixture::find<QLabel>(w, QStringLiteral("Label1(1)"));
    // Focus alone, without any text, makes the box current, colours its item and clears the
    // current choice item.
    PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(2)"))->setFocus();
    EXPECT_EQ(fx.module->CurBlank, 2);
    EXPECT_EQ(fx.module->CurChoice, -1);
    EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Moving to box 0 leaves box 2 empty, and the number of item 2 turns plain black again.
    PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(0)"))->setFocus();
    EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_FALSE(label2->font().bold());
    PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(1)"))->setFocus();
    // One typed character is enough: item 2 keeps its colour after the focus moves on, although
    // its other box is still empty.
    QTest::keyClick(PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(1)")), Qt::Key_X);
    PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(0)"))->setFocus();
    EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w->model().boxText(1), QStringLiteral("x"));
}

TEST(choicefrm, TwentyBoxesAreReachedByTheScrollBarAndTheWheel)
{
    PaperFixture fx;
    // Twenty fill-in items with one blank each give more boxes than the frame can show at once.
    pentables::paper(fx.db(), 2, 10, std::vector<int>(20, 1));
    auto* w = fx.open(2);
    PaperFixture::activate(w);
    auto* bar = PaperFixture::find<QScrollBar>(w, QStringLiteral("VScroll1"));
    auto* card = PaperFixture::find(w, QStringLiteral("Picture1"));
    auto* frame = PaperFixture::find(w, QStringLiteral("Picture4"));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 25);
    EXPECT_EQ(card->y(), -30 / 15);
    bar->setValue(3);
    // One step of the bar moves the card by 350 units: 30 + 3 * 350 = 1080, divided by 15 is 72
    // pixels up.
    EXPECT_EQ(card->y(), -1080 / 15);
    bar->setValue(0);
    EXPECT_EQ(card->y(), -2);

    // The box's geometry is relative to the card, so it is moved by the card's position before
    // being compared with the frame. It counts as shown only when it lies wholly inside.
    const auto lastBoxShown = [&] {
        const QRect box =
            PaperFixture::find(w, QStringLiteral("Text1(19)"))->geometry().translated(card->pos());
        return QRect(QPoint(0, 0), frame->size()).contains(box);
    };
    bar->setValue(bar->maximum());
    EXPECT_TRUE(lastBoxShown());
    bar->setValue(20);
    // Proves that the full range of the bar is needed: at 20 of 25 the last box is still cut off
    // or hidden.
    EXPECT_FALSE(lastBoxShown());

    // The wheel: a click on the card gives the bar the focus; each notch is a Page Down of one step.
    bar->setValue(0);
    // The click lands on the card itself, and the focus it gives the bar is what the wheel test
    // below starts from.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(180, 20));
    ASSERT_EQ(QApplication::focusWidget(), bar);
    // Thirty notches are more than the 25 steps of the bar, so the loop also shows that it stops
    // at its end.
    for (int notch = 0; notch < 30; ++notch) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the native window and not to a widget, so that Qt itself decides who receives
        // it, as with a real wheel.
        QCoreApplication::sendEvent(w->windowHandle(), &wheel);
        if (notch == 0) {
            EXPECT_EQ(bar->value(), 1);
        }
    }
    EXPECT_EQ(bar->value(), 25);
    EXPECT_TRUE(lastBoxShown());
}

TEST(choicefrm, MoreThanFortyChoiceAndTwentyFillInItemsGrowTheCardDownwards)
{
    PaperFixture fx;
    // Five choice items and two fill-in items more than the card was designed for.
    pentables::paper(fx.db(), 5, 45, std::vector<int>(22, 1));
    auto* w = fx.open(5);
    auto* heading = PaperFixture::find<QLabel>(w, QStringLiteral("Label3"));
    // The sixth row stands below the fifth and above the heading, as the fifth does in the design.
    EXPECT_GT(PaperFixture::find<QLabel>(w, QStringLiteral("ChoiceIDLable(41)"))->y(),
              PaperFixture::find<QLabel>(w, QStringLiteral("LabelD(40)"))->geometry().bottom());
    // The gap between the last row and the heading must stay as designed: 5680 - 5510 = 170 units,
    // or 11 whole pixels.
    EXPECT_EQ(heading->y() - PaperFixture::find<QLabel>(w, QStringLiteral("LabelD(45)"))->y(),
              (5680 - 5510) / 15);
    EXPECT_GT(PaperFixture::find(w, QStringLiteral("Text1(0)"))->y(), heading->geometry().bottom());
    auto* lastBox = PaperFixture::find(w, QStringLiteral("Text1(21)"));
    auto* lastLabel = PaperFixture::find<QLabel>(w, QStringLiteral("Label1(21)"));
    EXPECT_EQ(lastLabel->text(), QStringLiteral("22"));
    EXPECT_FALSE(lastLabel->isHidden());
    auto* card = PaperFixture::find(w, QStringLiteral("Picture1"));
    // The card itself must grow, since a child that reaches past its parent's lower edge would be
    // cut off.
    EXPECT_GT(card->height(), lastLabel->geometry().bottom());
    auto* bar = PaperFixture::find<QScrollBar>(w, QStringLiteral("VScroll1"));
    bar->setValue(bar->maximum());
    const QRect frame(QPoint(0, 0), PaperFixture::find(w, QStringLiteral("Picture4"))->size());
    EXPECT_TRUE(frame.contains(lastBox->geometry().translated(card->pos())));
    EXPECT_TRUE(frame.contains(lastLabel->geometry().translated(card->pos())));
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    // Marking must also cope with the larger paper: 1 + 45 + 1 + 22 rows make 69.
    EXPECT_EQ(PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"))->topLevelItemCount(), 1 + 45 + 1 + 22);
}

TEST(choicefrm, FlagPaintsTheLastAnsweredItemGreenUntilItIsAnsweredAgain)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    auto* number7 = PaperFixture::find<QLabel>(w, QStringLiteral("ChoiceIDLable(7)"));
    // Puts colour, bold and italic together, so that one comparison covers the whole look of a
    // number.
    const auto looks = [](QLabel* l) {
        return std::make_tuple(l->palette().color(QPalette::WindowText), l->font().bold(),
                               l->font().italic());
    };
    PaperFixture::choose(w, 7, 'B');
    PaperFixture::click(w, QStringLiteral("biaojigaiti"));
    EXPECT_EQ(looks(number7), std::make_tuple(QColor(0, 255, 0), false, false));
    EXPECT_EQ(fx.module->CurChoice, -1);
    // The first flag cleared the current item, so this click finds nothing to flag and must not
    // undo the green.
    PaperFixture::click(w, QStringLiteral("biaojigaiti"));
    EXPECT_EQ(looks(number7), std::make_tuple(QColor(0, 255, 0), false, false));
    // A new answer takes the flag away and brings back the blue, bold and italic look.
    PaperFixture::choose(w, 7, 'D');
    EXPECT_EQ(looks(number7), std::make_tuple(QColor(0, 0, 255), true, true));

    // Fill-in item 3 owns box 3; focused and left empty, then flagged.
    PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(3)"))->setFocus();
    // The box holds no text; having had the focus is enough to make its item the one that gets
    // flagged.
    PaperFixture::click(w, QStringLiteral("biaojigaiti"));
    EXPECT_EQ(looks(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(2)"))),
              std::make_tuple(QColor(0, 255, 0), false, false));
    EXPECT_EQ(fx.module->CurBlank, -1);
}

TEST(choicefrm, SectionHeadingsTickTheirRowsAndTicksFileEachItemOnce)
{
    PaperFixture fx;
    // The fixture's database has no table for wrongly answered items, so this test creates it
    // before anything can be filed.
    ASSERT_TRUE(
        fx.db()
            .exec(QStringLiteral("CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"))
            .ok());
    // The text carries double and single quotes and must arrive in the other table unchanged,
    // which fails if it is pasted into the SQL instead of being bound. Fill-in items continue the
    // numbering of the 40 choice items, so XH 42 is fill-in item 2.
    ASSERT_TRUE(fx.db()
                    .exec(QStringLiteral("UPDATE TWO_C_XZT SET POINT = ? WHERE TH = 1 AND XH = 42"),
                          {QStringLiteral("\"引号\" 和 'it''s'")})
                    .ok());
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    PaperFixture::choose(w, 1, 'A');  // right: the keys go A, B, C, D in turn
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    const auto ticked = [lv](int row) { return lv->topLevelItem(row)->checkState(0) == Qt::Checked; };
    ASSERT_FALSE(ticked(1));
    // After marking, wrong and unanswered rows are ticked already, while the right answer in row 1
    // is not.
    ASSERT_TRUE(ticked(2));

    const int blankHeading = 41;
    lv->topLevelItem(0)->setCheckState(0, Qt::Checked);
    for (int r = 1; r <= 40; ++r)
        EXPECT_TRUE(ticked(r)) << r;
    lv->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    for (int r = 1; r <= 40; ++r)
        EXPECT_FALSE(ticked(r)) << r;
    // Clearing the choice heading must leave the blanks alone; they are still ticked from the
    // marking.
    EXPECT_TRUE(ticked(blankHeading + 1));
    lv->topLevelItem(blankHeading)->setCheckState(0, Qt::Checked);
    for (int r = blankHeading + 1; r < lv->topLevelItemCount(); ++r)
        EXPECT_TRUE(ticked(r)) << r;
    EXPECT_FALSE(ticked(1));
    lv->topLevelItem(blankHeading)->setCheckState(0, Qt::Unchecked);
    for (int r = blankHeading + 1; r < lv->topLevelItemCount(); ++r)
        EXPECT_FALSE(ticked(r)) << r;
    lv->topLevelItem(5)->setCheckState(0, Qt::Checked);
    // A tick works downwards only: ticking one row changes neither its heading nor its neighbours.
    EXPECT_FALSE(ticked(0));
    EXPECT_FALSE(ticked(4));
    EXPECT_FALSE(ticked(6));
    // Takes away the last tick, so that the next click finds nothing to file.
    lv->topLevelItem(5)->setCheckState(0, Qt::Unchecked);

    fx.dialogs.inner.messages.clear();
    PaperFixture::click(w, QStringLiteral("cuotiku"));
    ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.inner.messages[0].text, QStringLiteral("对不起,当前没有题目能加入错题库"));
    EXPECT_EQ(fx.dialogs.inner.messages[0].caption, QStringLiteral("Kavrin_笔试"));
    EXPECT_EQ(fx.dialogs.inner.messages[0].icon, platform::MsgIcon::Information);
    // The refusal must not have written a row either.
    EXPECT_EQ(fx.db().query(QStringLiteral("SELECT * FROM TWO_C_ERROR"))->size(), 0u);

    // Choice item 3, and both blanks (2 and 3) of fill-in item 42.
    for (const int r : {3, blankHeading + 2, blankHeading + 3})
        lv->topLevelItem(r)->setCheckState(0, Qt::Checked);
    // Files the same three ticks twice. The second round reports success as well but must add
    // nothing.
    for (int use = 0; use < 2; ++use) {
        fx.dialogs.inner.messages.clear();
        PaperFixture::click(w, QStringLiteral("cuotiku"));
        ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.inner.messages[0].text, QStringLiteral("加入错题库成功"));
        EXPECT_EQ(fx.dialogs.inner.messages[0].icon, platform::MsgIcon::Information);
    }
    const auto rows =
        fx.db().query(QStringLiteral("SELECT TH, TY, XH, POINT FROM TWO_C_ERROR ORDER BY TY, XH"));
    // Three ticks, two rows: the two blanks belong to one item, and that item is filed once.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).text(QStringLiteral("XH")), QStringLiteral("3"));
    EXPECT_EQ(rows->at(0).text(QStringLiteral("TY")), QStringLiteral("1"));
    EXPECT_EQ(rows->at(1).text(QStringLiteral("TY")), QStringLiteral("2"));
    EXPECT_EQ(rows->at(1).text(QStringLiteral("XH")), QStringLiteral("42"));
    EXPECT_EQ(rows->at(1).text(QStringLiteral("POINT")), QStringLiteral("\"引号\" 和 'it''s'"));
}

TEST(choicefrm, AnswersWindowShowsThePapersOwnSetAndGoesWithThePaper)
{
    PaperFixture fx;
    fx.windows.factories[QStringLiteral("answerfrm")] = [&fx] {
        return new written::answerfrm({*fx.module, fx.windows, fx.pictures});
    };
    pentables::paper(fx.db(), 2, 1, {1});
    auto* w = fx.open(2);
    PaperFixture::activate(w);
    // Switches the button on directly, which spares the test from marking the paper first.
    w->setAnswersButton(true);
    // Set 1 has 40 choice items and set 2 just one, so the text compared below shows clearly which
    // set was read.
    fx.module->TopicID = 1;  // a picker moved on; the paper keeps set 2
    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    auto* answers = static_cast<written::answerfrm*>(fx.windows.loaded(QStringLiteral("answerfrm")));
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(answers->size(), QSize(801, 601));
    EXPECT_EQ(answers->text(),
              QStringLiteral("\n\n\n一、选择题\n\n(1)A\n解析\n\n二、填空题\n\n(1)答案1\n解析\n"));
    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    // The second click reuses the window that is already open instead of making another.
    EXPECT_EQ(fx.windows.loaded(QStringLiteral("answerfrm")), answers);
    // No selection outlives the key that made it.
    auto* da = PaperFixture::find<QTextEdit>(answers, QStringLiteral("DA"));
    // Press and release are sent apart, because the selection exists between them and must be gone
    // after the release.
    QTest::keyPress(da, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(da->textCursor().hasSelection());
    QTest::keyRelease(da, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_FALSE(da->textCursor().hasSelection());

    fx.windows.log.clear();
    PaperFixture::click(answers, QStringLiteral("FH"));
    EXPECT_EQ(fx.windows.loaded(QStringLiteral("answerfrm")), nullptr);
    // The answers window is unloaded before the paper is shown again, and the log keeps that
    // order.
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("unload answerfrm"), QStringLiteral("show choicefrm")}));

    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    ASSERT_NE(fx.windows.loaded(QStringLiteral("answerfrm")), nullptr);
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    // Leaving the paper must take the answers window along, or it would remain open without its
    // paper.
    PaperFixture::click(w, QStringLiteral("Picture3"));
    EXPECT_EQ(fx.windows.loaded(QStringLiteral("answerfrm")), nullptr);
}

// The full-size paper and its answers are taller than their boxes: both open
// at their beginning and take no typing; the result list that marking shows
// has no row chosen.
// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the paper or its answers out.
TEST(choicefrm, NoCopyRouteTakesTheTextToAnotherProgram)
{
    // Other platforms of the test run have no clipboard shared between programs, so there would be
    // nothing to observe.
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    PaperFixture fx;
    fx.windows.factories[QStringLiteral("answerfrm")] = [&fx] {
        return new written::answerfrm({*fx.module, fx.windows, fx.pictures});
    };
    // Filled by the first entry below and used by the second, so the entries must run in the order
    // they are listed.
    written::choicefrm* paper = nullptr;
    fakes::expectNoCopyRoute({
        {"choicefrm.wb",
         [&] {
             paper = fx.open(1);
             PaperFixture::activate(paper);
             return PaperFixture::find<QTextEdit>(paper, QStringLiteral("wb"));
         }},
        {"answerfrm.DA",
         [&]() -> QTextEdit* {
             paper->setAnswersButton(true);
             PaperFixture::click(paper, QStringLiteral("daanfenxi"));
             QWidget* answers = fx.windows.loaded(QStringLiteral("answerfrm"));
             // Returns null when the answers window did not open, so the lookup is not tried on a
             // window that is not there.
             return answers ? PaperFixture::find<QTextEdit>(answers, QStringLiteral("DA")) : nullptr;
         }},
    });
}

TEST(choicefrm, PaperAndAnswersOpenAtTheirBeginningAndTheResultsWithNoRowChosen)
{
    PaperFixture fx;
    fx.windows.factories[QStringLiteral("answerfrm")] = [&fx] {
        return new written::answerfrm({*fx.module, fx.windows, fx.pictures});
    };
    auto* w = fx.open(1);
    // Each window is made active before it is checked, since typing goes to the active window.
    checks::showActive(w);
    auto* wb = PaperFixture::find<QTextEdit>(w, QStringLiteral("wb"));
    checks::expectAtStart(wb);
    checks::expectTypingRefused(wb);

    w->setAnswersButton(true);
    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    QWidget* answers = fx.windows.loaded(QStringLiteral("answerfrm"));
    ASSERT_NE(answers, nullptr);
    checks::showActive(answers);
    auto* da = PaperFixture::find<QTextEdit>(answers, QStringLiteral("DA"));
    checks::expectAtStart(da);
    checks::expectTypingRefused(da);

    // The answers window was active last, so the paper is brought forward again before its button
    // is clicked.
    checks::showActive(w);
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    ASSERT_TRUE(w->isMarked());
    checks::expectNothingChosen(PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv")));
}

// The marked paper's result list copies nothing, not even a key from its
// 标准答案 column.
TEST(choicefrm, TheResultListCopiesNothing)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    ASSERT_TRUE(w->isMarked());
    checks::expectCopyKeysCopyNothing(PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv")), 2, 1);
}

TEST(choicefrm, CountdownShowsTheTimeAndMarksOnceAtZero)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    auto* timeleft = PaperFixture::find<QLabel>(w, QStringLiteral("timeleft"));
    w->tick();
    EXPECT_EQ(timeleft->text(), QStringLiteral("剩余时间 89:59"));
    // The countdown keeps its seconds in the module, so writing there jumps to any moment without
    // waiting.
    fx.module->RemainSeconds = 61;
    w->tick();
    EXPECT_EQ(timeleft->text(), QStringLiteral("剩余时间 01:00"));
    fx.module->RemainSeconds = 6;
    w->tick();
    EXPECT_EQ(timeleft->text(), QStringLiteral("剩余时间 00:05"));

    // The time may run out while the window is minimised, and the paper must still be marked and
    // saved.
    w->showMinimized();
    fx.module->RemainSeconds = 1;
    w->tick();
    EXPECT_TRUE(w->isMarked());
    EXPECT_FALSE(w->timer()->isActive());
    EXPECT_EQ(timeleft->text(), QStringLiteral("已交卷"));
    EXPECT_EQ(fx.savedPapers(), QStringList{QStringLiteral("45296.13_sav.dat")});
    // A late tick after the marking must neither go below zero nor save a second file.
    w->tick();
    EXPECT_EQ(fx.module->RemainSeconds, 0);
    EXPECT_EQ(fx.savedPapers().size(), 1);
}

TEST(choicefrm, MarkingFillsTheListScoresAndSavesTheGradedPaper)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    // Five answers of different kinds: items 1 and 2 show right and wrong, box 0 the ignored
    // letter case, box 1 the space that counts, and the rest stays unanswered.
    PaperFixture::choose(w, 1, 'A');                  // key A: right
    PaperFixture::choose(w, 2, 'C');                  // key B: wrong
    PaperFixture::type(w, 0, QStringLiteral("K1"));   // key k1, letter case ignored
    PaperFixture::type(w, 1, QStringLiteral("k2 "));  // untrimmed: wrong
    PaperFixture::type(w, 2, QStringLiteral("k3"));
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));

    ASSERT_TRUE(w->isMarked());
    // Each place is worth 2 points here: choice item 1 gives 2, boxes 0 and 2 give 4, and the
    // score shown is 6.
    EXPECT_EQ(fx.module->ChoicePoints, 2);
    EXPECT_EQ(fx.module->BlankPoints, 4);
    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    EXPECT_FALSE(lv->isHidden());
    EXPECT_EQ(PaperFixture::rowTexts(lv, 1), (QStringList{QStringLiteral("第1题"), QStringLiteral("A"),
                                                          QStringLiteral("A"), QStringLiteral("V")}));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 2), (QStringList{QStringLiteral("第2题"), QStringLiteral("B"),
                                                          QStringLiteral("C"), QStringLiteral("X")}));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 3), (QStringList{QStringLiteral("第3题"), QStringLiteral("C"),
                                                          QStringLiteral("未做题"), QStringLiteral("X")}));
    // Row 42 is the first blank: 40 choice rows and two headings stand before it. The columns are
    // place, key, answer and mark.
    EXPECT_EQ(PaperFixture::rowTexts(lv, 42), (QStringList{QStringLiteral("第1空"), QStringLiteral("k1"),
                                                           QStringLiteral("K1"), QStringLiteral("V")}));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 43), (QStringList{QStringLiteral("第2空"), QStringLiteral("k2"),
                                                           QStringLiteral("k2 "), QStringLiteral("X")}));
    // Wrong rows come out ticked, ready to be filed, and the right one does not. The heading stays
    // unticked although most of its rows are ticked.
    EXPECT_EQ(lv->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(lv->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(lv->topLevelItem(43)->checkState(0), Qt::Checked);
    EXPECT_EQ(lv->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(lv->topLevelItem(1)->foreground(3).color(), QColor(0, 0, 255));
    EXPECT_EQ(lv->topLevelItem(2)->foreground(3).color(), QColor(255, 0, 0));

    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("fenshu"))->text(), QStringLiteral("6"));
    EXPECT_FALSE(PaperFixture::find<QLabel>(w, QStringLiteral("fenshu"))->isHidden());
    EXPECT_FALSE(PaperFixture::find<QLabel>(w, QStringLiteral("Label6"))->isHidden());
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("timeleft"))->text(), QStringLiteral("已交卷"));
    // The question text becomes narrower, to 469 pixels, when the result list appears.
    EXPECT_EQ(PaperFixture::find(w, QStringLiteral("wb"))->width(), 7040 / 15);
    EXPECT_EQ(PaperFixture::find(w, QStringLiteral("Picture2"))->width(), 6780 / 15);
    // Marking swaps the buttons: answering and flagging end, while the answers and the filing of
    // wrong items open up. The pictures must change with the state.
    const struct {
        const char* name;
        bool enabled;
        const char* picture;
    } buttons[] = {{"zidongpingfen", false, "res\\img\\自动评分3.bmp"},
                   {"biaojigaiti", false, "res\\img\\标记该题3.bmp"},
                   {"daanfenxi", true, "res\\img\\答案分析1-1.bmp"},
                   {"cuotiku", true, "res\\img\\加入错题库1-1.bmp"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = PaperFixture::find<platform::PictureButton>(w, QString::fromLatin1(b.name));
        EXPECT_EQ(button->isEnabled(), b.enabled);
        EXPECT_EQ(button->picture(), QString::fromUtf8(b.picture));
    }

    ASSERT_EQ(fx.savedPapers(), QStringList{QStringLiteral("45296.13_sav.dat")});
    EXPECT_EQ(w->savedPath(), QDir(fx.programDir()).filePath(QStringLiteral("save/45296.13_sav.dat")));
    // The file is read by the same rule that a replay uses, so this shows that it can be opened
    // again and not only that it exists.
    const auto contents = written::GradedPaperFile::parse(
        platform::readWholeFile(w->savedPath(), platform::filecap::kGradedPaper));
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->header, QStringLiteral("总得分:  6分   时间: 2026/3/7 12:34:56"));
    const QString body = platform::rtfToPlainText(contents->body);
    EXPECT_TRUE(
        body.startsWith(QStringLiteral("一 、选择题    本题共得 (2) 分\r\n（1）选择题1\r\nA）甲\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("考生答案:  C    正确答案:  B\r\n")));
    // Item 2 owns two boxes, and both answers stand below it on lines of their own, with the
    // trailing space of "k2 " kept.
    EXPECT_TRUE(body.contains(
        QStringLiteral("（2）填空题2【1】\r\n考生答案:  \r\nk2 \r\nk3\r\n\r\n正确答案:  答案2\r\n")));

    // Once only: the button is disabled and a second marking does nothing.
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    w->tick();
    EXPECT_EQ(fx.savedPapers().size(), 1);
    // A marking that succeeds passes without any message box.
    EXPECT_TRUE(fx.dialogs.inner.messages.empty());
}

// An answer box is one line: of text of several lines pasted into it only
// the first line goes in, and the graded paper gives the answer one line.
TEST(choicefrm, AnAnswerBoxTakesTheFirstLineOfWhatIsPasted)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    auto* box = PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(0)"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("k"));
    // The text mixes both kinds of line break; the cut comes at the first of them, so only "1" may
    // enter.
    QApplication::clipboard()->setText(QStringLiteral("1\r\nsecond line\nthird line"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Typing goes on behind the pasted part, which shows that the cursor stands after it: "k", "1"
    // and "!" give "k1!".
    QTest::keyClicks(box, QStringLiteral("!"));
    EXPECT_EQ(box->text(), QStringLiteral("k1!"));
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));

    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 42).at(2), QStringLiteral("k1!"));
    const auto contents = written::GradedPaperFile::parse(
        platform::readWholeFile(w->savedPath(), platform::filecap::kGradedPaper));
    ASSERT_TRUE(contents.has_value());
    // A line break left inside the answer would split it over two lines of the report and shift
    // all that follows.
    EXPECT_TRUE(platform::rtfToPlainText(contents->body)
                    .contains(QStringLiteral("（1）填空题1【1】\r\n考生答案:  \r\nk1!\r\n\r\n正确答案:  ")));
}

TEST(choicefrm, TimeOutGivesTheSameMarkingAsTheButton)
{
    QByteArray files[2];
    QStringList lists[2];
    // Round 0 marks by the button, round 1 by the clock. Each round has a fresh fixture with the
    // same fixed time, so the two files can be compared byte by byte.
    for (int byClock = 0; byClock < 2; ++byClock) {
        PaperFixture fx;
        auto* w = fx.open(1);
        PaperFixture::choose(w, 3, 'C');
        PaperFixture::type(w, 4, QStringLiteral("k5"));
        if (byClock) {
            fx.module->RemainSeconds = 1;
            w->tick();
        } else {
            PaperFixture::click(w, QStringLiteral("zidongpingfen"));
        }
        ASSERT_TRUE(w->isMarked());
        files[byClock] = platform::readWholeFile(w->savedPath(), platform::filecap::kGradedPaper);
        auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
        // The tick state is added to each row, so a difference in ticks counts as much as one in
        // the texts.
        for (int r = 0; r < lv->topLevelItemCount(); ++r)
            lists[byClock] << PaperFixture::rowTexts(lv, r).join(u'|')
                                  + QString::number(lv->topLevelItem(r)->checkState(0));
    }
    // Two files that could not be read would both be empty and equal, so the first must hold
    // something.
    EXPECT_FALSE(files[0].isEmpty());
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(lists[0], lists[1]);
}

TEST(choicefrm, PointsFromTheKeysNumberTextsRoundedHalfToEven)
{
    PaperFixture fx;
    for (int i = 1; i <= 3; ++i)
        pentables::item(fx.db(), 3, i, state::choiceKind(), QStringLiteral("题"), QStringLiteral("A"));
    // Points are stored as text, and the number at its beginning counts: "2abc" is worth 2 and
    // "abc" nothing.
    pentables::key(fx.db(), 3, 1, state::choiceKind(), QStringLiteral("A"), QStringLiteral("1.5"));
    pentables::key(fx.db(), 3, 2, state::choiceKind(), QStringLiteral("A"), QStringLiteral("2abc"));
    pentables::key(fx.db(), 3, 3, state::choiceKind(), QStringLiteral("A"), QStringLiteral("abc"));
    auto* w = fx.open(3);
    for (int i = 1; i <= 3; ++i)
        PaperFixture::choose(w, i, 'A');
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    EXPECT_EQ(fx.module->ChoicePoints, 4);  // 0 + 1.5 gives 2, + 2 gives 4, + 0
    EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("fenshu"))->text(), QStringLiteral("4"));
}

TEST(choicefrm, CountsThatDisagreeNeverWriteIntoAnotherRow)
{
    // The item tables and the key tables disagree on purpose; the paper shows what the items say,
    // while the marked list needs room for the keys too.
    PaperFixture fx;
    // Three choice items but five choice keys, no fill-in item, yet a blank key.
    for (int i = 1; i <= 3; ++i)
        pentables::item(fx.db(), 4, i, state::choiceKind(), QStringLiteral("题%1").arg(i),
                        QStringLiteral("B"));
    for (int i = 1; i <= 5; ++i)
        pentables::key(fx.db(), 4, i, state::choiceKind(), QStringLiteral("B"), QStringLiteral("1"));
    pentables::key(fx.db(), 4, 6, state::blankKind(), QStringLiteral("x"), QStringLiteral("1"), 9);
    auto* w = fx.open(4);
    // Without a fill-in item there is nothing to type into, even though a blank key exists.
    EXPECT_TRUE(PaperFixture::find<QLineEdit>(w, QStringLiteral("Text1(0)"))->isHidden());
    EXPECT_TRUE(PaperFixture::find<QLabel>(w, QStringLiteral("Label1(0)"))->isHidden());
    for (int i = 1; i <= 3; ++i)
        PaperFixture::choose(w, i, 'B');
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    // Two headings, five choice rows and one blank row. Rows 4 and 5 come from the extra keys and
    // must not run into the second heading at row 6.
    ASSERT_EQ(lv->topLevelItemCount(), 1 + 5 + 1 + 1);
    EXPECT_EQ(PaperFixture::rowTexts(lv, 5), (QStringList{QStringLiteral("第5题"), QStringLiteral("B"),
                                                          QStringLiteral("未做题"), QStringLiteral("X")}));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 6),
              (QStringList{QStringLiteral("填空题"), QString(), QString(), QString()}));
    EXPECT_EQ(PaperFixture::rowTexts(lv, 7), (QStringList{QStringLiteral("第1空"), QStringLiteral("x"),
                                                          QStringLiteral("未做题"), QStringLiteral("X")}));
    // Three right answers at one point each; the two keys without an item add nothing.
    EXPECT_EQ(fx.module->ChoicePoints, 3);
    EXPECT_EQ(fx.module->BlankPoints, 0);
}

TEST(choicefrm, TheWindowKeepsTheSetItWasOpenedOn)
{
    PaperFixture fx;
    // Set 2 gives five points per place and set 1 gives two, so a key taken from the wrong set
    // would show in the sum.
    pentables::paper(fx.db(), 2, 10, {1}, QStringLiteral("5"));
    auto* w = fx.open(1);
    PaperFixture::choose(w, 1, 'A');
    // Changed after the opening and before the marking, which is the moment at which a window
    // reading the module again would go wrong.
    fx.module->TopicID = 2;
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    EXPECT_EQ(w->topicId(), 1);
    EXPECT_EQ(fx.module->ChoicePoints, 2);  // set 1's key, not set 2's five points
    EXPECT_EQ(PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"))->topLevelItemCount(), 1 + 40 + 1 + 19);
}

// The box names the file and says why it could not be written.
TEST(choicefrm, ASaveThatFailsIsReportedAndTheMarkingStands)
{
    // Each row brings its own way to make the save fail and the reason the message must give for
    // it.
    const struct {
        const char* name;
        // Blocks the save; false when this run cannot (a closed folder does not stop root).
        std::function<bool(const QString& save)> block;
        const char* reason;
    } rows[] = {
        {"a file in the folder's place",
         [](const QString& save) {
             QFile blocker(save);
             return blocker.open(QIODevice::WriteOnly);
         },
         "路径中有一项不是文件夹"},
        {"a folder closed to writing",
         [](const QString& save) {
             // After the rights are taken away, access() asks whether this really stops the
             // current user. It does not stop root, and then the row is skipped instead of
             // failing.
             return QDir().mkpath(save) && QFile::setPermissions(save, QFile::ReadOwner | QFile::ExeOwner)
                    && ::access(QFile::encodeName(save).constData(), W_OK) != 0;
         },
         "没有写入权限"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PaperFixture fx;
        const QString save = QDir(fx.programDir()).filePath(QStringLiteral("save"));
        if (!row.block(save)) {
            std::printf("  (skipped \"%s\": it cannot be forced for this user)\n", row.name);
            continue;
        }
        auto* w = fx.open(1);
        PaperFixture::choose(w, 1, 'A');
        PaperFixture::click(w, QStringLiteral("zidongpingfen"));
        // Gives the rights back before the checks, so that the temporary folder can be removed
        // even if one of them ends the test.
        QFile::setPermissions(save, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
        const auto& box = fx.dialogs.inner.messages[0];
        EXPECT_EQ(box.text, QStringLiteral("答卷文件保存失败：") + save
                                + QStringLiteral("/45296.13_sav.dat（") + QString::fromUtf8(row.reason)
                                + QStringLiteral("）"));
        EXPECT_EQ(box.caption, QStringLiteral("Kavrin_笔试"));
        EXPECT_TRUE(w->isMarked());
        EXPECT_EQ(PaperFixture::find<QLabel>(w, QStringLiteral("fenshu"))->text(), QStringLiteral("2"));
        // The score stands although nothing was saved, and the empty path is how the window says
        // so.
        EXPECT_TRUE(w->savedPath().isEmpty());
    }
}

// A disk that takes no more: forced by the limit on a file's size, which the
// write meets as a full disk meets it, with its own words.
TEST(choicefrm, ASaveBeyondTheFileSizeLimitSaysSo)
{
    PaperFixture fx;
    auto* w = fx.open(1);
    PaperFixture::choose(w, 1, 'A');
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the program can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because a process without special rights could not raise the
    // hard one again. Sixteen bytes are less than the head of a graded paper.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the signal are put back before the first check, since a failing ASSERT would
    // leave the function and keep them for all later tests.
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.inner.messages[0].text,
              QStringLiteral("答卷文件保存失败：")
                  + QDir(fx.programDir()).filePath(QStringLiteral("save/45296.13_sav.dat（文件过大）")));
    EXPECT_TRUE(w->isMarked());
    // A half-written file must not stay behind either.
    EXPECT_TRUE(QDir(QDir(fx.programDir()).filePath(QStringLiteral("save"))).isEmpty());
}

TEST(choicefrm, LeavingAsksOnlyWhileUnmarkedAnswersWouldBeLost)
{
    using platform::MsgAnswer;
    // The question belongs to the case of an answer without a marking; a reply of nullopt means
    // that no box may appear. Each way out is tried, as the back button, the close button and a
    // close request must agree.
    const struct {
        const char* name;
        bool answer;
        bool markFirst;
        const char* how;  // a button, or "close" for a close request
        std::optional<MsgAnswer> reply;
        bool leaves;
    } cases[] = {
        {"no answer, back button", false, false, "Picture3", std::nullopt, true},
        {"no answer, close button", false, false, "guanbi", std::nullopt, true},
        {"answer, close button, No", true, false, "guanbi", MsgAnswer::No, false},
        {"answer, back button, Yes", true, false, "Picture3", MsgAnswer::Yes, true},
        {"answer, close request, No", true, false, "close", MsgAnswer::No, false},
        {"answer, close request, Yes", true, false, "close", MsgAnswer::Yes, true},
        {"marked, back button", true, true, "Picture3", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaperFixture fx;
        auto* w = fx.open(1);
        // Turns null when the window is deleted, so it can be asked about the window's fate
        // without touching freed memory.
        QPointer<QWidget> alive = w;
        PaperFixture::activate(w);
        if (c.answer)
            PaperFixture::type(w, 0, QStringLiteral("k1"));
        if (c.markFirst)
            PaperFixture::click(w, QStringLiteral("zidongpingfen"));
        // Taken after the optional marking, so the file of the marked case is part of it and
        // leaving must add none.
        const QStringList savedBefore = fx.savedPapers();
        if (c.reply)
            fx.dialogs.inner.answers.push_back(*c.reply);
        if (QLatin1String(c.how) == QLatin1String("close"))
            w->close();
        else
            PaperFixture::click(w, QString::fromLatin1(c.how));
        if (c.reply) {
            ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
            const auto& box = fx.dialogs.inner.messages[0];
            EXPECT_EQ(box.text, kLeaveQuestion);
            EXPECT_EQ(box.caption, QStringLiteral("Kavrin_笔试"));
            EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(box.icon, platform::MsgIcon::Question);
            EXPECT_EQ(box.defaultButton, 1);
        } else {
            EXPECT_TRUE(fx.dialogs.inner.messages.empty());
        }
        PracticeFixture::flush();
        EXPECT_EQ(fx.windows.log.contains(QStringLiteral("show FunctionForm")), c.leaves);
        EXPECT_EQ(fx.paper() == nullptr, c.leaves);
        EXPECT_EQ(alive.isNull(), c.leaves);
        // Neither answer to the question saves anything; an unmarked paper that is left is gone.
        EXPECT_EQ(fx.savedPapers(), savedBefore);
        if (!c.leaves) {
            EXPECT_TRUE(w->isVisible());
            // After No the paper goes on as before, with its answer in place and the clock
            // running.
            EXPECT_EQ(w->model().boxText(0), QStringLiteral("k1"));
            EXPECT_TRUE(w->timer()->isActive());
        } else {
            // The marked case had earned 2 points for "k1", so this also shows that leaving sets
            // the points back to 0.
            EXPECT_EQ(fx.module->ChoicePoints, 0);
            EXPECT_EQ(fx.module->BlankPoints, 0);
        }
    }
}

TEST(choicefrm, ATimeOutUnderTheQuestionMarksAndSavesThenTheAnswerActs)
{
    for (const auto reply : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(reply == platform::MsgAnswer::Yes ? "Yes" : "No");
        PaperFixture fx;
        auto* w = fx.open(1);
        QPointer<QWidget> alive = w;
        PaperFixture::choose(w, 1, 'A');
        fx.module->RemainSeconds = 1;
        // The tick arrives while the question is open, as it would from a running timer. With one
        // second left it marks and saves the paper underneath the box.
        fx.dialogs.whileShown = [w] { w->tick(); };
        fx.dialogs.inner.answers.push_back(reply);
        PaperFixture::click(w, QStringLiteral("guanbi"));
        PracticeFixture::flush();
        // Saved once with either reply, since the marking happened before the reply was given.
        EXPECT_EQ(fx.savedPapers(), QStringList{QStringLiteral("45296.13_sav.dat")});
        if (reply == platform::MsgAnswer::No) {
            // An ASSERT, because the next line uses the window. No keeps the marked paper with its
            // points, while Yes closes it after the save.
            ASSERT_FALSE(alive.isNull());
            EXPECT_TRUE(w->isMarked());
            EXPECT_EQ(fx.module->ChoicePoints, 2);
        } else {
            EXPECT_TRUE(alive.isNull());
            EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
        }
    }
}

TEST(PaperOpener, LevelTestMockTestAndPickersOpenThePaper)
{
    {
        SCOPED_TRACE("level test");
        PaperFixture fx;
        ASSERT_TRUE(written::StartLevelTest(*fx.module, fx.windows));
        // The expected set equals the paper count of 12 that the fixture's module was given.
        EXPECT_EQ(fx.module->TopicID, 12);
        ASSERT_NE(fx.paper(), nullptr);
        EXPECT_EQ(fx.paper()->topicId(), 12);
        auto* answers = PaperFixture::find<platform::PictureButton>(fx.paper(), QStringLiteral("daanfenxi"));
        EXPECT_FALSE(answers->isEnabled());
        EXPECT_EQ(answers->picture(), QStringLiteral("res\\img\\答案分析3.bmp"));
        // The paper is shown before the menu is hidden, so there is no moment without a window.
        EXPECT_EQ(fx.windows.log,
                  (QStringList{QStringLiteral("show choicefrm"), QStringLiteral("hide FunctionForm")}));
        EXPECT_EQ(PaperFixture::find<QLabel>(fx.paper(), QStringLiteral("BT"))->text(),
                  QStringLiteral("全真模拟试卷（12）"));
    }
    {
        SCOPED_TRACE("mock written test, drawn paper");
        PaperFixture fx;
        QDir().mkpath(QDir(fx.programDir()).filePath(QStringLiteral("data")));
        // The mock test reads how many papers there are from this file, so it has to exist before
        // the call; the fixed draw then selects set 1.
        ASSERT_TRUE(
            platform::writeWholeFile(QDir(fx.programDir()).filePath(QStringLiteral("data/GenerCodePen.dat")),
                                     state::datafiles::makePaperCountFile("12")));
        FixedDraws random;
        random.draw = 1;
        ASSERT_TRUE(written::StartMockWrittenTest(*fx.module, fx.windows, random));
        EXPECT_EQ(fx.module->TopicID, 1);
        ASSERT_NE(fx.paper(), nullptr);
        EXPECT_FALSE(PaperFixture::find<platform::PictureButton>(fx.paper(), QStringLiteral("daanfenxi"))
                         ->isEnabled());
        EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("hide FunctionForm")));
    }
    {
        SCOPED_TRACE("mock written test, damaged count file");
        PaperFixture fx;
        // A value of its own, so that the check after the failure can tell an untouched set number
        // from a new one.
        fx.module->TopicID = 7;
        FixedDraws random;
        // No count file was written for this case, and the start must fail before anything is
        // opened or logged.
        EXPECT_FALSE(written::StartMockWrittenTest(*fx.module, fx.windows, random));
        EXPECT_EQ(fx.module->TopicID, 7);
        EXPECT_EQ(fx.paper(), nullptr);
        EXPECT_TRUE(fx.windows.log.isEmpty());
        ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.inner.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
    }
    {
        SCOPED_TRACE("picker: answers enabled from the start");
        PaperFixture fx;
        // This way in asks for the answers at once, where the level test and the mock test leave
        // the button disabled.
        ASSERT_TRUE(written::OpenWrittenPaper(*fx.module, fx.windows, 1, written::AnswersButton::Enabled));
        auto* answers = PaperFixture::find<platform::PictureButton>(fx.paper(), QStringLiteral("daanfenxi"));
        EXPECT_TRUE(answers->isEnabled());
        EXPECT_EQ(answers->picture(), QStringLiteral("res\\img\\答案分析1-1.bmp"));
    }
}

TEST(PenPickers, OkOpensTheSetOrChangesNothing)
{
    // One row per way a pick can end. Opened and Stayed show no message, Refused gives its reason.
    // A hidden menu is the sign that another module is in use, and it is enough for a refusal even
    // when no paper is open.
    const struct {
        const char* name;
        const char* subject;
        qint32 th;
        bool pastPaper;
        qint32 operMode;
        bool menuHidden;
        bool paperOpen;
        written::PickOutcome outcome;
        const char* message;
    } cases[] = {
        {"regular set", "T", 13, false, 0, false, false, written::PickOutcome::Opened, nullptr},
        {"past paper of N = 20, third entry", "T", 23, true, 0, false, false, written::PickOutcome::Opened,
         nullptr},
        {"nothing selected", "T", 0, false, 0, false, false, written::PickOutcome::Refused,
         "请选择，题目套号！"},
        {"level-one L", "L", 3, false, 0, false, false, written::PickOutcome::Refused,
         "一级科目的练习不属于本程序。"},
        {"level-one O, past paper", "O", 23, true, 0, false, false, written::PickOutcome::Refused,
         "一级科目的练习不属于本程序。"},
        {"past paper under the on-machine tab", "T", 23, true, 1, false, false, written::PickOutcome::Stayed,
         nullptr},
        {"another module open", "T", 23, true, 0, true, false, written::PickOutcome::Refused,
         "请先关闭正在使用的窗口！"},
        {"a paper open", "T", 23, true, 0, true, true, written::PickOutcome::Refused,
         "请先关闭正在使用的窗口！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaperFixture fx;
        fx.module->SubjectCode = QString::fromLatin1(c.subject);
        // The mode 2 and the set 5 differ from what a successful pick would store, so the checks
        // can see whether they were touched.
        fx.module->KeepFilesMode = 2;
        fx.module->TopicID = 5;
        fx.module->OperMode = c.operMode;
        pentables::paper(fx.db(), 23, 2, {1});
        pentables::paper(fx.db(), 13, 2, {1});
        QWidget* menu = fx.windows.load(QStringLiteral("FunctionForm"));
        menu->setVisible(!c.menuHidden);
        QWidget* open = c.paperOpen ? fx.open(1) : nullptr;
        // Set again, because opening a paper above has put 1 here.
        fx.module->TopicID = 5;
        fx.windows.log.clear();

        EXPECT_EQ(written::PickPenSet(*fx.module, fx.windows, c.th, c.pastPaper), c.outcome);
        // The default "none" tells a setting that was never written from one that was.
        const QString stored = fx.userSettings.getSetting(
            QStringLiteral("Startup"), QStringLiteral("PenTopicID"), QStringLiteral("none"));
        if (c.message) {
            ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
            EXPECT_EQ(fx.dialogs.inner.messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(fx.dialogs.inner.messages[0].caption, QStringLiteral("拒绝"));
        } else {
            EXPECT_TRUE(fx.dialogs.inner.messages.empty());
        }
        if (c.outcome == written::PickOutcome::Opened) {
            EXPECT_EQ(fx.module->KeepFilesMode, 0);
            EXPECT_EQ(fx.module->TopicID, c.th);
            ASSERT_NE(fx.paper(), nullptr);
            EXPECT_EQ(fx.paper()->topicId(), c.th);
            EXPECT_TRUE(PaperFixture::find<platform::PictureButton>(fx.paper(), QStringLiteral("daanfenxi"))
                            ->isEnabled());
            EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("hide FunctionForm")));
            // The stored choice joins the subject letter and the set number, for example T23.
            EXPECT_EQ(stored, QStringLiteral("T") + QString::number(c.th));
        } else {
            // Staying under the other tab does reset the mode to 0, while a refusal leaves the 2
            // in place.
            EXPECT_EQ(fx.module->KeepFilesMode, c.outcome == written::PickOutcome::Stayed ? 0 : 2);
            EXPECT_EQ(fx.module->TopicID, 5);
            // This is null or the paper opened before, so a refusal neither opens a paper nor
            // closes the one in use.
            EXPECT_EQ(fx.paper(), open);
            EXPECT_EQ(stored, QStringLiteral("none"));
            EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("hide FunctionForm")));
        }
    }
}

// The count file and both pickers; the main menu shown.
static void stagePickers(PaperFixture& fx, const QByteArray& file)
{
    QDir().mkpath(QDir(fx.programDir()).filePath(QStringLiteral("data")));
    // A failing ASSERT leaves only this helper and not the test that called it, so the test would
    // go on without pickers.
    ASSERT_TRUE(platform::writeWholeFile(
        QDir(fx.programDir()).filePath(QStringLiteral("data/GenerCodePen.dat")), file));
    fx.windows.factories[QStringLiteral("FindTopicForm")] = [&fx] {
        return new written::FindTopicForm({*fx.module, fx.windows, fx.pictures});
    };
    fx.windows.factories[QStringLiteral("YearFindTopicForm")] = [&fx] {
        return new written::YearFindTopicForm({*fx.module, fx.windows, fx.pictures});
    };
    fx.windows.load(QStringLiteral("FunctionForm"))->show();
}

TEST(PenPickers, ListsOverTheCountFileAndOkOrCancel)
{
    const auto stage = stagePickers;
    {
        SCOPED_TRACE("N = 20: sets 1 to 13, the last opened");
        PaperFixture fx;
        stage(fx, state::datafiles::makePaperCountFile("20"));
        pentables::paper(fx.db(), 13, 2, {1});
        auto* picker = static_cast<written::PenPicker*>(fx.windows.load(QStringLiteral("FindTopicForm")));
        // The list holds seven sets fewer than the count in the file: 20 gives 13, and 7 in the
        // next block gives none.
        ASSERT_EQ(picker->list()->count(), 13);
        EXPECT_EQ(picker->list()->itemText(12), QStringLiteral("13"));
        EXPECT_EQ(picker->list()->currentIndex(), 0);
        // Entry 12, counted from 0, is set 13, which is why paper 13 was put into the database.
        picker->list()->setCurrentIndex(12);
        PaperFixture::click(picker, QStringLiteral("OKButton"));
        ASSERT_NE(fx.paper(), nullptr);
        EXPECT_EQ(fx.paper()->topicId(), 13);
        EXPECT_EQ(fx.windows.loaded(QStringLiteral("FindTopicForm")), nullptr);
    }
    {
        SCOPED_TRACE("N = 7: empty list, OK refused");
        PaperFixture fx;
        stage(fx, state::datafiles::makePaperCountFile("7"));
        auto* picker = static_cast<written::PenPicker*>(fx.windows.load(QStringLiteral("FindTopicForm")));
        EXPECT_EQ(picker->list()->count(), 0);
        PaperFixture::click(picker, QStringLiteral("OKButton"));
        ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.inner.messages[0].text, QStringLiteral("请选择，题目套号！"));
        // After the refusal the picker stays open, even though its list has nothing to offer.
        EXPECT_EQ(fx.windows.loaded(QStringLiteral("FindTopicForm")), picker);
    }
    const QByteArray good = state::datafiles::makePaperCountFile("20");
    QByteArray wrongHead = good;
    // One flipped bit is enough to spoil the first byte; the last byte is treated the same way
    // below.
    wrongHead[0] = char(wrongHead[0] ^ 1);
    QByteArray wrongTail = good;
    wrongTail[wrongTail.size() - 1] = char(wrongTail[wrongTail.size() - 1] ^ 1);
    QByteArray wrongCheck = good;
    // The count now reads 21 while the rest of the file still belongs to 20, so a reader that
    // looked only at the head and the tail would accept it.
    wrongCheck.replace(5, 2, "21");  // the count behind the five-character head
    for (const QByteArray& bad : {QByteArray("nonsense"), state::datafiles::makePaperCountFile(""), wrongHead,
                                  wrongTail, wrongCheck}) {
        SCOPED_TRACE("bad count file " + bad.toStdString());
        PaperFixture fx;
        stage(fx, bad);
        fx.module->TopicID = 4;
        auto* picker = fx.windows.load(QStringLiteral("FindTopicForm"));
        ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.inner.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
        // The message comes while the picker is being loaded, but the window goes away only after
        // it is shown and the event loop has run, hence the short wait.
        picker->show();
        QTest::qWait(1);
        EXPECT_EQ(fx.windows.loaded(QStringLiteral("FindTopicForm")), nullptr);
        EXPECT_EQ(fx.module->TopicID, 4);
        EXPECT_TRUE(fx.windows.loaded(QStringLiteral("FunctionForm"))->isVisible());
    }
    {
        SCOPED_TRACE("past papers of N = 20: the third opens set 23; Cancel changes nothing");
        PaperFixture fx;
        stage(fx, state::datafiles::makePaperCountFile("20"));
        pentables::paper(fx.db(), 23, 2, {1});
        // A value that Cancel must leave alone and a successful OK must set to 0, so both results
        // can be told apart.
        fx.module->KeepFilesMode = 3;
        auto* picker = static_cast<written::PenPicker*>(fx.windows.load(QStringLiteral("YearFindTopicForm")));
        // Past papers are numbered on from the count: the entry with index 2 is the third, and 20
        // + 3 gives set 23.
        ASSERT_EQ(picker->list()->count(), 5);
        EXPECT_EQ(picker->list()->itemText(2), QStringLiteral("2009年3月真卷"));
        PaperFixture::click(picker, QStringLiteral("CancelButton"));
        EXPECT_EQ(fx.windows.loaded(QStringLiteral("YearFindTopicForm")), nullptr);
        EXPECT_EQ(fx.module->KeepFilesMode, 3);
        // Cancel unloaded the first picker, so the old pointer is replaced by a newly loaded
        // window.
        picker = static_cast<written::PenPicker*>(fx.windows.load(QStringLiteral("YearFindTopicForm")));
        picker->list()->setCurrentIndex(2);
        PaperFixture::click(picker, QStringLiteral("OKButton"));
        ASSERT_NE(fx.paper(), nullptr);
        EXPECT_EQ(fx.paper()->topicId(), 23);
        EXPECT_EQ(fx.module->KeepFilesMode, 0);
        EXPECT_EQ(
            fx.userSettings.getSetting(QStringLiteral("Startup"), QStringLiteral("PenTopicID"), QString()),
            QStringLiteral("T23"));
    }
}

TEST(PenPickers, CancelCloseBoxAndRefusedOkChangeNothing)
{
    // The three ways to end a picker; the rows with Ok are those in which it is refused.
    enum class Act { Cancel, CloseBox, Ok };
    const struct {
        const char* name;
        Act act;
        const char* subject;
        bool paperOpen;
        bool menuHidden;
        const char16_t* message;
    } cases[] = {
        {"Cancel", Act::Cancel, "T", false, false, nullptr},
        {"close box", Act::CloseBox, "T", false, false, nullptr},
        {"level-one L", Act::Ok, "L", false, false, u"一级科目的练习不属于本程序。"},
        {"level-one O", Act::Ok, "O", false, false, u"一级科目的练习不属于本程序。"},
        {"a paper open", Act::Ok, "T", true, true, u"请先关闭正在使用的窗口！"},
        {"another module open", Act::Ok, "T", false, true, u"请先关闭正在使用的窗口！"},
    };
    for (const char* pickerName : {"FindTopicForm", "YearFindTopicForm"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pickerName) + ": " + c.name);
            PaperFixture fx;
            stagePickers(fx, state::datafiles::makePaperCountFile("20"));
            pentables::paper(fx.db(), 21, 2, {1});
            fx.module->SubjectCode = QString::fromLatin1(c.subject);
            QWidget* menu = fx.windows.loaded(QStringLiteral("FunctionForm"));
            // Opened before the menu state and the set number are fixed below, because opening a
            // paper writes its own set into the module.
            written::choicefrm* open = c.paperOpen ? fx.open(1) : nullptr;
            menu->setVisible(!c.menuHidden);
            fx.module->KeepFilesMode = 3;
            fx.module->TopicID = 5;
            const QString name = QString::fromLatin1(pickerName);
            auto* picker = static_cast<written::PenPicker*>(fx.windows.load(name));
            picker->show();
            // Cleared after the loading, so the log holds just what the action itself causes.
            fx.windows.log.clear();

            if (c.act == Act::Cancel)
                PaperFixture::click(picker, QStringLiteral("CancelButton"));
            else if (c.act == Act::CloseBox)
                picker->close();
            else
                PaperFixture::click(picker, QStringLiteral("OKButton"));

            EXPECT_EQ(fx.module->KeepFilesMode, 3);
            EXPECT_EQ(fx.module->TopicID, 5);
            EXPECT_EQ(fx.userSettings.getSetting(QStringLiteral("Startup"), QStringLiteral("PenTopicID"),
                                                 QStringLiteral("none")),
                      QStringLiteral("none"));
            EXPECT_EQ(fx.paper(), open);
            if (open) {
                EXPECT_EQ(open->topicId(), 1);
            }
            // The menu stays as it was, shown or hidden; closing a picker must not bring it
            // forward.
            EXPECT_EQ(menu->isVisible(), !c.menuHidden);
            EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("hide FunctionForm")));
            if (c.message) {
                ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
                EXPECT_EQ(fx.dialogs.inner.messages[0].text, QString::fromUtf16(c.message));
                EXPECT_EQ(fx.dialogs.inner.messages[0].caption, QStringLiteral("拒绝"));
                EXPECT_EQ(fx.dialogs.inner.messages[0].icon, platform::MsgIcon::Information);
                // A refused OK leaves the picker up for another choice.
                EXPECT_EQ(fx.windows.loaded(name), picker);
                EXPECT_TRUE(picker->isVisible());
            } else {
                EXPECT_TRUE(fx.dialogs.inner.messages.empty());
                EXPECT_EQ(fx.windows.loaded(name), nullptr);
                // Cancel and the close box both go through the same unloading, which the log
                // records.
                EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("unload ") + name));
            }
        }
    }
}

// A database that refuses the filing or the answers' reading says so, instead
// of reporting success or showing a set without items.
TEST(choicefrm, FailedFilingAndFailedAnswersAreReported)
{
    PaperFixture fx;
    fx.windows.factories[QStringLiteral("answerfrm")] = [&fx] {
        return new written::answerfrm({*fx.module, fx.windows, fx.pictures});
    };
    auto* w = fx.open(1);
    PaperFixture::activate(w);
    PaperFixture::click(w, QStringLiteral("zidongpingfen"));
    auto* lv = PaperFixture::find<QTreeWidget>(w, QStringLiteral("lv"));
    lv->topLevelItem(3)->setCheckState(0, Qt::Checked);
    fx.dialogs.inner.messages.clear();
    // The fixture's database has no TWO_C_ERROR.
    PaperFixture::click(w, QStringLiteral("cuotiku"));
    ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
    EXPECT_TRUE(fx.dialogs.inner.messages[0].text.startsWith(QStringLiteral("加入错题库失败：")))
        << fx.dialogs.inner.messages[0].text.toStdString();
    EXPECT_EQ(fx.dialogs.inner.messages[0].caption, QStringLiteral("Kavrin_笔试"));

    fx.dialogs.inner.messages.clear();
    // Renaming the table makes the reading of the choice answers fail while the rest of the
    // database keeps working.
    ASSERT_TRUE(fx.db().exec(QStringLiteral("ALTER TABLE TWO_C_XZT RENAME TO GONE")).ok());
    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    auto* answers = static_cast<written::answerfrm*>(fx.windows.loaded(QStringLiteral("answerfrm")));
    ASSERT_NE(answers, nullptr);
    ASSERT_EQ(fx.dialogs.inner.messages.size(), 1u);
    EXPECT_TRUE(fx.dialogs.inner.messages[0].text.startsWith(QStringLiteral("读取答案失败：")))
        << fx.dialogs.inner.messages[0].text.toStdString();
    // The window still opens after the message, with both headings and no items below them.
    EXPECT_EQ(answers->text(), QStringLiteral("\n\n\n一、选择题\n\n\n二、填空题\n\n"));
}

// In the faces this machine maps the windows' fonts to, the paper and its
// answers window show their texts whole: the answers window's title stays
// within its band, whose foot the face's tall line would reach.
TEST(choicefrm, TextsShowWholeInTheInstalledFaces)
{
    // Must come before the windows are made, so that they are measured in the faces that are
    // really installed.
    platform::installFontSubstitutions();
    PaperFixture fx;
    fx.windows.factories[QStringLiteral("answerfrm")] = [&fx] {
        return new written::answerfrm({*fx.module, fx.windows, fx.pictures});
    };
    // One item of each kind is enough, as the check is about the fixed texts and their space and
    // not about the length of the paper.
    pentables::paper(fx.db(), 2, 1, {1});
    auto* w = fx.open(2);
    PaperFixture::activate(w);
    w->setAnswersButton(true);
    PaperFixture::click(w, QStringLiteral("daanfenxi"));
    // An empty list means that no text was found cut off; a failure prints the texts concerned.
    EXPECT_EQ(textcuts::cutTexts(*fx.windows.loaded(QStringLiteral("answerfrm"))), QStringList());
    EXPECT_EQ(textcuts::cutTexts(*w), QStringList());
}
