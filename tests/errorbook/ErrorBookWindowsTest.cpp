/*
 * Checks the error book's four windows (point list, viewer, redo paper and answers) by driving the
 * real forms over a temporary question database and fake dialogs, pictures and window switching. A
 * test files entries as (TH, TY, XH, point), opens a window on a point through BookFixture, clicks
 * widgets by their object names and then compares list columns, texts, messages, the window log
 * and the keys left in the table. The forms share the module's CurrentPoint and its database, so
 * what one window removes shows in the next one opened. Rows in the trees are counted from 0 with
 * the group headings included, so an entry's row is not the number printed beside it.
 */
#include "../state/PenTables.h"
#include "../written/PaperModule.h"
#include "errorbook/ErrorTopicForm.h"
#include "errorbook/ErrorViewForm.h"
#include "errorbook/ErrorWorkForm.h"
#include "errorbook/erranswer.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "fakes/QtPrinters.h"
#include "fakes/TextCuts.h"
#include "platform/Fonts.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/UserSettings.h"
#include "platform/WrappedColumns.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QApplication>
#include <QHeaderView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

using state::ErrorBookRow;

// These names serve three purposes at once: the key of the factory, the argument of show and
// loaded, and the word after "show" or "unload" in the window log.
const QString kTopic = QStringLiteral("ErrorTopicForm");
const QString kView = QStringLiteral("ErrorViewForm");
const QString kWork = QStringLiteral("ErrorWorkForm");
const QString kAnswers = QStringLiteral("erranswer");

// A program state over a temporary question database with paper 3 (ten
// choice items, fill-in items 11 to 14 of 1, 3, 1 and 2 blanks) and past
// paper 13 (2008年4月真卷: two choice items, fill-in item 3 of one blank).
struct BookFixture {
    // Member order matters. The settings path is taken from tmp, so tmp has to exist first.
    // Destruction runs in reverse, so windows goes before the pictures, the module and the
    // dialogs, and the directory goes last, after what was opened inside it.
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;

    BookFixture()
    {
        // The module has to be assigned before the first db() call, because db() dereferences its
        // connection. Paper 3 gets items 11 to 14 with blanks keyed in one running count: k1 for
        // item 11, k2 to k4 for item 12. The analysis texts count items instead, so item 12 has
        // 答案2.
        module = paperModule(tmp, dialogs, userSettings);
        pentables::paper(db(), 3, 10, {1, 3, 1, 2});
        pentables::paper(db(), 13, 2, {1});
        EXPECT_TRUE(
            db().exec(QStringLiteral(
                          "CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"))
                .ok());
        // The key leaves POINT out, so an item can be in the book once at most, whatever point it
        // is filed under. TY is part of it because a choice entry and a fill-in entry may share TH
        // and XH.
        EXPECT_TRUE(
            db().exec(QStringLiteral("CREATE UNIQUE INDEX TWO_C_ERROR_KEY ON TWO_C_ERROR (TH, TY, XH)"))
                .ok());
        // The lambdas capture deps by value, since the local ends with the constructor while the
        // factories are called later. Each call makes a new form, so a window that was unloaded
        // comes back built from the current database.
        const errorbook::ErrorBookDeps deps{*module, windows, pictures};
        windows.factories[kTopic] = [deps] { return new errorbook::ErrorTopicForm(deps); };
        windows.factories[kView] = [deps] { return new errorbook::ErrorViewForm(deps); };
        windows.factories[kWork] = [deps] { return new errorbook::ErrorWorkForm(deps); };
        windows.factories[kAnswers] = [deps] { return new errorbook::erranswer(deps); };
    }

    platform::Database& db() { return *module->DbConnection; }
    // The item's question and analysis far taller than any box.
    void lengthen(int th, int xh)
    {
        // Rows are matched by TH and XH without the kind. A fatal assertion in a void helper
        // returns from the helper alone: the failure is recorded and the calling test carries on.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE TWO_C_XZT SET TM = ?, PX = ? WHERE TH = ? AND XH = ?"),
                              {checks::tallText(QStringLiteral("长题")),
                               checks::tallText(QStringLiteral("长解析")), th, xh})
                        .ok());
    }
    void file(int th, int ty, int xh, const QString& point)
    {
        // TY 1 files a choice entry and TY 2 a fill-in entry. The filing order counts in the
        // tests: the lists show choice entries in the order they were filed, but fill-in entries
        // by XH.
        ASSERT_TRUE(state::ErrorBookStore(db()).file({{th, ty, xh, point}}).ok());
    }
    std::vector<std::tuple<int, int, int>> book()
    {
        std::vector<std::tuple<int, int, int>> keys;
        const auto all = state::ErrorBookStore(db()).all();
        for (const ErrorBookRow& r : all.value())
            keys.emplace_back(r.TH, r.TY, r.XH);
        // Sorting makes the comparison independent of the order in which the store returns rows;
        // tuples compare by TH, then TY, then XH.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    QWidget* open(const QString& name, const QString& point)
    {
        // The point has to be set before show, because the forms take their entries from
        // CurrentPoint while they load. The returned window may already be on its way out: a
        // viewer opened on a point without entries is still returned, but hidden.
        module->CurrentPoint = point;
        windows.show(name);
        return windows.loaded(name);
    }
    template <typename T = QWidget> T* find(const QString& window, const QString& name) const
    {
        QWidget* w = windows.loaded(window);
        T* found = w ? w->findChild<T*>(name) : nullptr;
        // EXPECT is used because the ASSERT macros need a function returning void. The message
        // names the window and the widget, which a bare nullptr further on would not tell.
        EXPECT_NE(found, nullptr) << window.toStdString() << " " << name.toStdString();
        return found;
    }
    void click(const QString& window, const char* button)
    {
        // Without a position QTest clicks the middle of the widget, so this goes through the real
        // mouse handling and not through a direct call of the slot.
        QTest::mouseClick(find(window, QString::fromLatin1(button)), Qt::LeftButton);
    }
    QTreeWidget* list(const QString& window) const { return find<QTreeWidget>(window, QStringLiteral("lv")); }
    QStringList column(const QString& window, int c) const
    {
        // Heading rows are included. They have text in column 0 and empty cells elsewhere, which
        // is why the expected lists hold a QString() at the start of each group.
        QStringList out;
        QTreeWidget* lv = list(window);
        for (int r = 0; r < lv->topLevelItemCount(); ++r)
            out << lv->topLevelItem(r)->text(c);
        return out;
    }
    void tick(const QString& window, int row, bool on = true)
    {
        // Sets the state on the item itself, with no click. A heading's effect on its group
        // therefore has to follow from the change of state alone.
        list(window)->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    std::vector<bool> ticks(const QString& window) const
    {
        std::vector<bool> out;
        QTreeWidget* lv = list(window);
        // A partially checked row would count as not ticked, since the comparison is with
        // Qt::Checked.
        for (int r = 0; r < lv->topLevelItemCount(); ++r)
            out.push_back(lv->topLevelItem(r)->checkState(0) == Qt::Checked);
        return out;
    }
    QString text(const QString& window, const char* box) const
    {
        return find<QTextEdit>(window, QString::fromLatin1(box))->toPlainText();
    }
    QStringList points() const
    {
        QStringList out;
        auto* l = find<QListWidget>(kTopic, QStringLiteral("PointList"));
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        // Caption and text are joined with a bar, so "拒绝|无相关错题纪录！" is a box titled 拒绝. Messages
        // add up over the whole test unless it clears them.
        for (const auto& m : dialogs.messages)
            out << m.caption + u'|' + m.text;
        return out;
    }
    static void flush()
    {
        // processEvents does not carry out deleteLater when no event loop is running, so the
        // deferred deletions are sent explicitly. Repeating the pair lets events posted by one
        // round's deletions be handled in the next.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// The texts of the list's cells that do not show whole: wider than their
// column or taller than their row, with lines broken between words and
// inside a word wider than its cell.
QStringList cutCells(QTreeWidget& lv)
{
    QStringList cut;
    // The item delegate keeps this margin on both sides of a cell's text, so the text has less
    // room than the column. With a column of 63 pixels and a margin of 3, for example, 57 pixels
    // remain.
    const int margin = lv.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lv) + 1;
    for (int r = 0; r < lv.topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = lv.topLevelItem(r);
        for (int c = 0; c < lv.columnCount(); ++c) {
            if (lv.isColumnHidden(c) || row->text(c).isEmpty())
                continue;
            // The view's face, with what the cell sets of its own (the bold headings).
            const QFont font = row->font(c).resolve(lv.font());
            // A check box in column 0 takes its own width and one more margin from the text. Rows
            // without a check state keep the full room.
            const int indicator = c == 0 && row->data(0, Qt::CheckStateRole).isValid()
                                      ? lv.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &lv) + margin
                                      : 0;
            const int width = lv.columnWidth(c) - 2 * margin - indicator;
            // The height of 1 << 20 is no limit in practice, so the text wraps at the cell's width
            // and the result tells how tall it really gets. That height is then compared with the
            // row's.
            const QRect needed = QFontMetrics(font).boundingRect(
                QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere | row->textAlignment(c),
                row->text(c));
            if (needed.width() > width || needed.height() > lv.visualItemRect(row).height())
                cut << row->text(c);
        }
    }
    return cut;
}

}  // namespace

// Follows the point list through its three exits: view, redo and cancel. Two entries under 数组 give
// one line, and a NULL point gives an empty line that can be chosen like the others. The quotes in
// the second point check that a chosen name reaches the query unharmed.
TEST(ErrorTopicForm, ListsPointsAndHandsTheChosenOneOver)
{
    BookFixture fx;
    const QString quoted = QStringLiteral("it's \"指针\"");
    fx.file(3, 1, 4, QStringLiteral("数组"));
    fx.file(3, 1, 5, quoted);
    fx.file(13, 1, 1, QStringLiteral("数组"));
    // Inserted by plain SQL so that POINT is really NULL, not an empty string.
    ASSERT_TRUE(fx.db().exec(QStringLiteral("INSERT INTO TWO_C_ERROR VALUES (3, 1, 6, NULL)")).ok());
    QWidget* w = fx.open(kTopic, QString());
    EXPECT_EQ(w->size(), QSize(570, 344));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kavrin"));
    // Just the first two loads are compared, so pictures loaded afterwards, such as those of
    // buttons, do not matter here.
    EXPECT_EQ(fx.pictures.loads.mid(0, 2), (QStringList{QStringLiteral("res\\img\\模式背景(黑).bmp"),
                                                        QStringLiteral("res\\img\\错题库(背景).bmp")}));
    EXPECT_EQ(fx.points(), (QStringList{QStringLiteral("数组"), quoted, QString()}));
    // The main menu calls it by name; the list stays the same and unselected.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ArrangeList"));
    EXPECT_EQ(fx.points(), (QStringList{QStringLiteral("数组"), quoted, QString()}));
    auto* list = fx.find<QListWidget>(kTopic, QStringLiteral("PointList"));
    EXPECT_TRUE(list->selectedItems().isEmpty());

    // Both buttons have to refuse without a selection and leave the window open. The messages are
    // cleared in each pass, so the first button's box cannot stand in for the second's.
    for (const char* button : {"chakan", "chongzuo"}) {
        SCOPED_TRACE(button);
        fx.dialogs.messages.clear();
        fx.click(kTopic, button);
        EXPECT_EQ(fx.messages(), QStringList{QStringLiteral("Kavrin_错题库|对不起,您没有选择知识点")});
        EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Information);
        EXPECT_TRUE(w->isVisible());
    }

    // Cleared so that the log starts at the click. The order of the two entries is part of the
    // check: viewing unloads the point list before the viewer shows, while redoing shows the paper
    // first and unloads the list after it.
    fx.windows.log.clear();
    list->item(1)->setSelected(true);
    fx.click(kTopic, "chakan");
    EXPECT_EQ(fx.module->CurrentPoint, quoted);
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("unload ErrorTopicForm"), QStringLiteral("show ErrorViewForm")}));
    EXPECT_EQ(fx.column(kView, 2), (QStringList{QString(), QStringLiteral("第5题")}));
    fx.click(kView, "guanbi");

    fx.windows.log.clear();
    // The list is looked up again because the earlier pointer belonged to the window that was
    // unloaded by the click on chakan. Closing the viewer loaded a new one.
    fx.find<QListWidget>(kTopic, QStringLiteral("PointList"))->item(2)->setSelected(true);
    fx.click(kTopic, "chongzuo");
    // Choosing the empty line hands over an empty point, and the redo paper still finds item 6, so
    // an empty CurrentPoint has to match rows whose POINT is NULL.
    EXPECT_EQ(fx.module->CurrentPoint, QString());
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("show ErrorWorkForm"), QStringLiteral("unload ErrorTopicForm")}));
    EXPECT_EQ(fx.column(kWork, 2), (QStringList{QString(), QStringLiteral("第6题")}));
    fx.click(kWork, "guanbi");

    fx.windows.log.clear();
    fx.click(kTopic, "quxiao");
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("unload ErrorTopicForm"), QStringLiteral("show FunctionForm")}));
    EXPECT_EQ(fx.windows.loaded(kTopic), nullptr);
}

// No line looks chosen when the window opens, also when the list takes the
// focus, nor after the main menu's second fill.
TEST(ErrorTopicForm, NothingLooksChosenWhenItOpens)
{
    BookFixture fx;
    fx.file(3, 1, 4, QStringLiteral("数组"));
    fx.file(3, 1, 5, QStringLiteral("指针"));
    QWidget* w = fx.open(kTopic, QString());
    checks::showActive(w);
    auto* list = fx.find<QListWidget>(kTopic, QStringLiteral("PointList"));
    checks::expectNothingChosen(list);
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ArrangeList"));
    checks::expectNothingChosen(list);
    // The form has to agree with the look: a line that merely had the focus must not count as
    // chosen when the button is pressed.
    fx.click(kTopic, "chakan");
    EXPECT_EQ(fx.messages(), QStringList{QStringLiteral("Kavrin_错题库|对不起,您没有选择知识点")});
}

// No list of the error book copies: the points, the viewer's entries and
// the redo paper's scored list, each at a cell of its answer column.
TEST(ErrorBookWindows, ListsCopyNothing)
{
    const QString point = QStringLiteral("指针");
    // Each case carries its own way to bring the list up, since the three windows need different
    // steps. Row 1, column 3 is the answer of the first entry; row 0 is a heading with an empty
    // cell, which would prove nothing about copying.
    const struct {
        const char* name;
        std::function<QAbstractItemView*(BookFixture&)> open;
        int row;
        int column;
    } lists[] = {
        {"ErrorTopicForm.PointList",
         [](BookFixture& fx) -> QAbstractItemView* {
             fx.open(kTopic, QString());
             return fx.find<QListWidget>(kTopic, QStringLiteral("PointList"));
         },
         0, 0},
        {"ErrorViewForm.lv",
         [&point](BookFixture& fx) -> QAbstractItemView* {
             fx.open(kView, point);
             return fx.list(kView);
         },
         1, 3},
        {"ErrorWorkForm.lv",
         [&point](BookFixture& fx) -> QAbstractItemView* {
             fx.open(kWork, point);
             // The redo paper's list is hidden until the paper has been scored.
             fx.click(kWork, "zidongpingfen");
             return fx.list(kWork);
         },
         1, 3},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // A new fixture for each case. The view returned by open belongs to a window of this
        // fixture, so it has to be used before the pass ends.
        BookFixture fx;
        fx.file(3, 1, 7, point);
        fx.file(3, 2, 11, point);
        checks::expectCopyKeysCopyNothing(list.open(fx), list.row, list.column);
    }
}

// Pins the viewer's columns, its question text and the ticking of groups. Four entries give six
// rows: 0 is the choice heading, 1 and 2 its entries, 3 the fill-in heading, 4 and 5 its entries.
// Items 7 and 2 stay in filing order, while items 12 and 11 are swapped into XH order.
TEST(ErrorViewForm, RowsQuestionsAndGroupTicks)
{
    BookFixture fx;
    const QString point = QStringLiteral("指针");
    fx.file(3, 1, 7, point);
    fx.file(13, 1, 2, point);
    fx.file(3, 2, 12, point);
    fx.file(3, 2, 11, point);
    QWidget* w = fx.open(kView, point);
    EXPECT_EQ(w->size(), QSize(801, 601));
    EXPECT_EQ(fx.find<QLabel>(kView, QStringLiteral("Label1"))->text(), QStringLiteral("错题库__查看"));
    EXPECT_EQ(fx.column(kView, 0),
              (QStringList{QStringLiteral("选择题"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("填空题"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(fx.column(kView, 1),
              (QStringList{QString(), QStringLiteral("全真模拟第3套"), QStringLiteral("2008年4月真卷"),
                           QString(), QStringLiteral("全真模拟第3套"), QStringLiteral("全真模拟第3套")}));
    // An item with one blank shows its bare key. With several blanks each key becomes "(n).key"
    // followed by two spaces, the last one too, so the trailing spaces belong to the expected
    // text.
    EXPECT_EQ(fx.column(kView, 3),
              (QStringList{QString(), QStringLiteral("C"), QStringLiteral("B"), QString(),
                           QStringLiteral("k1"), QStringLiteral("(1).k2  (2).k3  (3).k4  ")}));
    // The hidden column names the paper by its TH even where column 1 shows a past paper's title:
    // 第13套 stands for 2008年4月真卷.
    EXPECT_EQ(fx.column(kView, 4),
              (QStringList{QString(), QStringLiteral("第3套"), QStringLiteral("第13套"), QString(),
                           QStringLiteral("第3套"), QStringLiteral("第3套")}));
    EXPECT_TRUE(fx.list(kView)->isColumnHidden(4));
    EXPECT_TRUE(fx.list(kView)->topLevelItem(3)->font(0).bold());
    // Numbers start again at 1 in each group and are those of the list, not the items' XH: item 7
    // of paper 3 is printed as （1）.
    EXPECT_EQ(fx.text(kView, "tm"),
              QStringLiteral("选择题\n（1）选择题7\nA）甲\nB）乙\nC）丙\nD）丁\n（2）选择题2\nA）甲\nB）"
                             "乙\nC）丙\nD）丁\n填空题\n（1）填空题1【1】\n（2）填空题2【1】\n"));
    auto* view = static_cast<errorbook::ErrorViewForm*>(w);
    EXPECT_EQ(view->listedChoiceCount(), 2);
    EXPECT_EQ(view->listedBlankCount(), 2);

    using Ticks = std::vector<bool>;
    // A heading passes its state to its own group alone: ticking row 0 reaches rows 1 and 2,
    // ticking row 3 reaches rows 4 and 5, and unticking row 0 leaves the second group as it was.
    fx.tick(kView, 0);
    EXPECT_EQ(fx.ticks(kView), (Ticks{true, true, true, false, false, false}));
    fx.tick(kView, 3);
    EXPECT_EQ(fx.ticks(kView), (Ticks{true, true, true, true, true, true}));
    fx.tick(kView, 0, false);
    EXPECT_EQ(fx.ticks(kView), (Ticks{false, false, false, true, true, true}));
    // Unticking an entry leaves its heading ticked; headings alone remove nothing.
    fx.tick(kView, 4, false);
    fx.tick(kView, 5, false);
    EXPECT_EQ(fx.ticks(kView), (Ticks{false, false, false, true, false, false}));
    fx.click(kView, "chakan");
    EXPECT_EQ(fx.messages(), QStringList{QStringLiteral("Kavrin_笔试|对不起,您没有选择要移除的题目")});
    EXPECT_EQ(fx.book().size(), 4u);

    // Only fill-in entries: the fill-in heading is row 1.
    fx.click(kView, "guanbi");
    // With no choice entries the fill-in heading moves up to row 0 in the tree's own count, so the
    // form cannot take that row for the choice heading. The text check uses startsWith because it
    // is about the heading and the first number, not the question.
    fx.file(4, 2, 44, QStringLiteral("只有填空"));
    fx.open(kView, QStringLiteral("只有填空"));
    EXPECT_EQ(fx.column(kView, 0), (QStringList{QStringLiteral("填空题"), QStringLiteral("1")}));
    EXPECT_TRUE(fx.text(kView, "tm").startsWith(QStringLiteral("填空题\n（1）")));
    fx.tick(kView, 0);
    EXPECT_EQ(fx.ticks(kView), (std::vector<bool>{true, true}));
}

// The question text, taller than its box, opens at its beginning when the
// viewer opens and again when a removal rebuilds it after the candidate
// scrolled down; it takes no typing; no row of the list looks chosen.
TEST(ErrorViewForm, OpensAtTheBeginningWithNoRowChosen)
{
    BookFixture fx;
    const QString point = QStringLiteral("长");
    fx.lengthen(3, 7);
    fx.file(3, 1, 7, point);
    fx.file(3, 1, 8, point);
    fx.file(3, 2, 11, point);
    QWidget* w = fx.open(kView, point);
    checks::showActive(w);
    auto* tm = fx.find<QTextEdit>(kView, QStringLiteral("tm"));
    checks::expectAtStart(tm);
    checks::expectNothingChosen(fx.list(kView));
    // Scrolled to the end first, because otherwise a text that had not moved would pass the check
    // after the removal.
    tm->verticalScrollBar()->setValue(tm->verticalScrollBar()->maximum());
    // Row 2 is item 8. The tall item 7 stays first, so the rebuilt text is again taller than its
    // box and its scroll position means something.
    fx.tick(kView, 2);
    fx.click(kView, "chakan");
    ASSERT_EQ(fx.book().size(), 2u);
    EXPECT_TRUE(tm->toPlainText().startsWith(QStringLiteral("选择题\n（1）长题\n")));
    checks::expectAtStart(tm);
    checks::expectNothingChosen(fx.list(kView));
    checks::expectTypingRefused(tm);
}

// Removal asks nothing and removes the ticked entries by their own keys; the
// list is numbered anew; the last entry takes the viewer back to the points.
TEST(ErrorViewForm, RemovesTheTickedEntries)
{
    BookFixture fx;
    const QString point = QStringLiteral("it's");
    fx.file(3, 1, 7, point);
    fx.file(13, 1, 3, point);  // a past paper's choice item
    fx.file(13, 2, 3, point);  // the fill-in item with the same TH and XH
    fx.file(3, 2, 11, point);
    fx.file(3, 1, 1, QStringLiteral("other"));
    fx.open(kView, point);
    ASSERT_EQ(fx.column(kView, 0).size(), 6);
    // Row 2 is the entry (13, 1, 3). The entry (13, 2, 3) differs from it in TY alone, so removal
    // by TH and XH would take both.
    fx.tick(kView, 2);
    fx.click(kView, "chakan");
    EXPECT_TRUE(fx.dialogs.messages.empty());
    using Keys = std::vector<std::tuple<int, int, int>>;
    EXPECT_EQ(fx.book(), (Keys{{3, 1, 1}, {3, 1, 7}, {3, 2, 11}, {13, 2, 3}}));
    EXPECT_EQ(fx.column(kView, 0),
              (QStringList{QStringLiteral("选择题"), QStringLiteral("1"), QStringLiteral("填空题"),
                           QStringLiteral("1"), QStringLiteral("2")}));
    // The list is filled again after a removal, and no tick may survive on a row that now stands
    // for another entry.
    EXPECT_EQ(fx.ticks(kView), (std::vector<bool>(5, false)));

    // After the renumbering row 1 is (3, 1, 7) and row 4 is (3, 2, 11), with (13, 2, 3) between
    // them at row 3. One tick from each group also checks that a single click removes from both.
    fx.tick(kView, 1);
    fx.tick(kView, 4);
    fx.click(kView, "chakan");
    EXPECT_EQ(fx.book(), (Keys{{3, 1, 1}, {13, 2, 3}}));
    EXPECT_EQ(fx.column(kView, 0), (QStringList{QStringLiteral("填空题"), QStringLiteral("1")}));
    EXPECT_EQ(fx.column(kView, 2), (QStringList{QString(), QStringLiteral("第3题")}));
    EXPECT_EQ(fx.column(kView, 1), (QStringList{QString(), QStringLiteral("2008年4月真卷")}));

    fx.windows.log.clear();
    // Ticking the heading ticks the one entry below it. Its removal empties the point, though not
    // the book: (3, 1, 1) is filed under another point and is what the point list then shows.
    fx.tick(kView, 0);
    fx.click(kView, "chakan");
    EXPECT_EQ(fx.messages(), QStringList{QStringLiteral("拒绝|无相关错题纪录！")});
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(fx.book(), (Keys{{3, 1, 1}}));
    // The answers window is unloaded first, and the log names it even though it was not opened in
    // this test.
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("unload erranswer"), QStringLiteral("unload ErrorViewForm"),
                           QStringLiteral("show ErrorTopicForm")}));
    EXPECT_EQ(fx.points(), QStringList{QStringLiteral("other")});
}

// Opened on a point that has no entries left: the message, and the point
// list instead of the viewer, which never shows.
TEST(ErrorViewForm, AnEmptyPointGoesBackToTheList)
{
    BookFixture fx;
    fx.file(3, 1, 1, QStringLiteral("other"));
    // The QPointer turns null when the widget is destroyed. It can therefore show both halves: the
    // window still exists, hidden, when show returns, and is gone once the deferred deletion has
    // run.
    QPointer<QWidget> w = fx.open(kView, QStringLiteral("gone"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fx.messages(), QStringList{QStringLiteral("拒绝|无相关错题纪录！")});
    BookFixture::flush();
    EXPECT_FALSE(w);
    EXPECT_EQ(fx.windows.loaded(kView), nullptr);
    EXPECT_EQ(fx.points(), QStringList{QStringLiteral("other")});
}

// Entries filed out of XH order carry the same numbers in the viewer, the
// redo paper and the answers window.
TEST(ErrorBookWindows, FillInEntriesAreNumberedAlikeEverywhere)
{
    BookFixture fx;
    const QString point = QStringLiteral("循环");
    fx.file(3, 2, 14, point);
    fx.file(13, 2, 3, point);
    fx.file(3, 2, 11, point);
    fx.file(3, 2, 12, point);
    // XH alone decides the order, across papers: item 3 of paper 13 comes before items 11, 12 and
    // 14 of paper 3.
    const QStringList items{QString(), QStringLiteral("第3题"), QStringLiteral("第11题"),
                            QStringLiteral("第12题"), QStringLiteral("第14题")};
    fx.open(kView, point);
    EXPECT_EQ(fx.column(kView, 2), items);
    fx.click(kView, "DAJX");
    // 答案1 appears twice because item 3 and item 11 are each the first fill-in item of their own
    // paper.
    EXPECT_EQ(fx.text(kAnswers, "DA"),
              QStringLiteral("填空题\n（1）答案1\n（2）答案1\n（3）答案2\n（4）答案4\n"));
    fx.click(kView, "guanbi");
    // Closing the viewer takes its answers window along, so the one opened from the redo paper
    // below is built anew.
    EXPECT_EQ(fx.windows.loaded(kAnswers), nullptr);
    fx.open(kWork, point);
    EXPECT_EQ(fx.column(kWork, 2), items);
    // The redo list keeps the paper number in column 6, after the mark and the given answer; in
    // the viewer the same text is in column 4.
    EXPECT_EQ(fx.column(kWork, 6), (QStringList{QString(), QStringLiteral("第13套"), QStringLiteral("第3套"),
                                                QStringLiteral("第3套"), QStringLiteral("第3套")}));
    fx.click(kWork, "DAJX");
    EXPECT_EQ(fx.text(kAnswers, "DA"),
              QStringLiteral("填空题\n（1）答案1\n（2）答案1\n（3）答案2\n（4）答案4\n"));
}

// The answers window is built once: a removal in the viewer leaves it as it
// was until it is opened again.
TEST(ErrorBookWindows, AnOpenAnswersWindowIsNotRebuilt)
{
    BookFixture fx;
    const QString point = QStringLiteral("指针");
    fx.file(3, 1, 2, point);
    fx.file(3, 1, 3, point);
    fx.file(3, 2, 13, point);
    fx.open(kView, point);
    fx.click(kView, "DAJX");
    QWidget* answers = fx.windows.loaded(kAnswers);
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(answers->size(), QSize(799, 600));
    const QString before = fx.text(kAnswers, "DA");
    // A choice entry's piece is its key, a line break and the analysis with no break after it, so
    // the next number or heading follows on the same line.
    EXPECT_EQ(before, QStringLiteral("\n\n选择题\n（1）B\n解析（2）C\n解析填空题\n（1）答案3\n\n"));
    EXPECT_TRUE(fx.find<QTextEdit>(kAnswers, QStringLiteral("DA"))->isReadOnly());
    fx.tick(kView, 1);
    fx.click(kView, "chakan");
    fx.click(kView, "DAJX");
    // The same pointer shows that the window was kept, and the same text that it was not refilled,
    // although item 2 has just left the book.
    EXPECT_EQ(fx.windows.loaded(kAnswers), answers);
    EXPECT_EQ(fx.text(kAnswers, "DA"), before);
    fx.click(kAnswers, "FH");
    EXPECT_EQ(fx.windows.loaded(kAnswers), nullptr);
    EXPECT_TRUE(fx.windows.loaded(kView)->isVisible());
    // FH unloaded the window, so this click builds a new one from the entries that remain: item 3
    // moves up to number 1.
    fx.click(kView, "DAJX");
    EXPECT_EQ(fx.text(kAnswers, "DA"), QStringLiteral("\n\n选择题\n（1）C\n解析填空题\n（1）答案3\n\n"));
}

// An entry whose item row is gone, and a fill-in item without keys: listed
// with empty question and answer, removable, wrong in the redo, empty pieces
// in the answers window.
TEST(ErrorBookWindows, EntriesWithoutTheirRows)
{
    BookFixture fx;
    const QString point = QStringLiteral("残缺");
    // Two kinds of gap are made. Items 4 and 11 lose their question row, which also holds the
    // answer and the analysis. Item 13 keeps that row and loses its keys in DA, so 答案3 still
    // appears in the answers window.
    ASSERT_TRUE(fx.db().exec(QStringLiteral("DELETE FROM TWO_C_XZT WHERE TH = 3 AND XH IN (4, 11)")).ok());
    ASSERT_TRUE(fx.db().exec(QStringLiteral("DELETE FROM DA WHERE TH = 3 AND XZT_XH = 13")).ok());
    fx.file(3, 1, 4, point);
    fx.file(3, 2, 11, point);
    fx.file(3, 2, 13, point);
    fx.file(3, 1, 5, point);
    fx.open(kView, point);
    EXPECT_EQ(fx.column(kView, 3), (QStringList{QString(), QString(), QStringLiteral("A"), QString(),
                                                QString(), QStringLiteral("")}));
    EXPECT_EQ(
        fx.text(kView, "tm"),
        QStringLiteral(
            "选择题\n（1）\n（2）选择题5\nA）甲\nB）乙\nC）丙\nD）丁\n填空题\n（1）\n（2）填空题3【1】\n"));
    fx.click(kView, "DAJX");
    EXPECT_EQ(fx.text(kAnswers, "DA"),
              QStringLiteral("\n\n选择题\n（1）\n（2）A\n解析填空题\n（1）\n（2）答案3\n\n"));
    fx.click(kView, "guanbi");

    fx.open(kWork, point);
    auto* work = static_cast<errorbook::ErrorWorkForm*>(fx.windows.loaded(kWork));
    // A box needs both the item row and its keys. Item 11 has no row and item 13 has no keys, so
    // two fill-in entries give no box at all.
    EXPECT_EQ(work->cardLayout().boxCount(), 0);
    EXPECT_EQ(work->cardLayout().fillInCount(), 2);
    // The labels are numbered by entry, not by XH: entry 1 is item 4 and entry 2 is item 5. Both
    // get an A. Item 4 has no key to match and is marked X, while item 5 has the key A and is
    // marked V.
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelA(1)")), Qt::LeftButton);
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelA(2)")), Qt::LeftButton);
    fx.click(kWork, "zidongpingfen");
    EXPECT_EQ(fx.column(kWork, 4), (QStringList{QString(), QStringLiteral("X"), QStringLiteral("V"),
                                                QString(), QStringLiteral("X"), QStringLiteral("X")}));
    EXPECT_EQ(fx.column(kWork, 5),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("A"), QString(),
                           QStringLiteral("未做题"), QStringLiteral("未做题")}));
    fx.click(kWork, "guanbi");

    fx.open(kView, point);
    // Ticking both headings ticks the four entries, those without rows included, so one click
    // empties the book.
    fx.tick(kView, 0);
    fx.tick(kView, 3);
    fx.click(kView, "chakan");
    EXPECT_TRUE(fx.book().empty());
}

// Checks the answer card before scoring: which controls are usable, where they stand, how a choice
// is marked and how the scroll bar moves the card. Positions are written in twips and divided by
// 15 to give pixels, with the fraction dropped: 2900 / 15 is 193.
TEST(ErrorWorkForm, CardOfAPoint)
{
    BookFixture fx;
    const QString point = QStringLiteral("九题");
    for (int i = 1; i <= 9; ++i)
        fx.file(3, 1, i, point);
    fx.file(3, 2, 12, point);
    fx.file(3, 2, 11, point);
    // An odd value set beforehand, so that 5400 seconds, or 90 minutes, can only come from opening
    // the paper.
    fx.module->RemainSeconds = 7;
    QWidget* w = fx.open(kWork, point);
    auto* work = static_cast<errorbook::ErrorWorkForm*>(w);
    EXPECT_EQ(w->size(), QSize(799, 599));
    EXPECT_EQ(fx.module->RemainSeconds, 5400);
    EXPECT_EQ(fx.find<QLabel>(kWork, QStringLiteral("Label7"))->text(), QStringLiteral("错题库__重做"));
    EXPECT_EQ(fx.find<QLabel>(kWork, QStringLiteral("Label4"))->text(),
              QStringLiteral("姓名：模拟      考号：模拟"));
    EXPECT_FALSE(fx.list(kWork)->isVisible());
    EXPECT_FALSE(fx.find(kWork, QStringLiteral("Picture2"))->isEnabled());
    EXPECT_TRUE(fx.find(kWork, QStringLiteral("DAJX"))->isEnabled());
    EXPECT_FALSE(fx.find(kWork, QStringLiteral("fenshu"))->isVisible());

    // Nine choice entries: two rows; entry 9 opens the second.
    EXPECT_EQ(work->cardLayout().rows(), 2);
    EXPECT_EQ(fx.find(kWork, QStringLiteral("ChoiceIDLable(9)"))->geometry(), QRect(10, 114, 17, 17));
    EXPECT_EQ(fx.find(kWork, QStringLiteral("Picture3"))->y(), 2900 / 15);
    // Item 11 has one blank, item 12 three: boxes 1 to 4, numbers beside their first box.
    const int boxTops[] = {815, 1315, 1815, 2315};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(fx.find(kWork, QStringLiteral("Text1(%1)").arg(k))->y(), boxTops[k - 1] / 15);
    // The second number stands beside box 2, the first box of item 12: 1435 twips against the
    // box's 1315, which gives pixels 95 and 87.
    EXPECT_EQ(fx.find(kWork, QStringLiteral("Label1(2)"))->y(), 1435 / 15);
    EXPECT_EQ(fx.find<QScrollBar>(kWork, QStringLiteral("VScroll1"))->maximum(), 3 * 4 + 7 * 2 + 60);
    EXPECT_EQ(fx.column(kWork, 0),
              (QStringList{QStringLiteral("选择题"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                           QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("填空题"), QStringLiteral("1"), QStringLiteral("2")}));

    // [B] then [D]: only [D] black; again [D]: still black; the number blue, bold, italic.
    const auto background = [&fx](const char* name) {
        return fx.find<QLabel>(kWork, QString::fromLatin1(name))->palette().color(QPalette::Window);
    };
    // Each click replaces the entry's earlier choice, and clicking the chosen letter again does
    // not clear it.
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelB(4)")), Qt::LeftButton);
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelD(4)")), Qt::LeftButton);
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelD(4)")), Qt::LeftButton);
    EXPECT_EQ(background("LabelD(4)"), QColor(0, 0, 0));
    for (const char* other : {"LabelA(4)", "LabelB(4)", "LabelC(4)"})
        EXPECT_EQ(background(other), QColor(255, 255, 255));
    EXPECT_EQ(fx.module->CurChoice, 4);
    auto* number = fx.find<QLabel>(kWork, QStringLiteral("ChoiceIDLable(4)"));
    EXPECT_TRUE(number->font().bold() && number->font().italic());
    EXPECT_EQ(number->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    auto* scroll = fx.find<QScrollBar>(kWork, QStringLiteral("VScroll1"));
    scroll->setValue(5);
    // One step of the bar moves the card by 8 pixels, so a value of 5 puts it at -40.
    EXPECT_EQ(fx.find(kWork, QStringLiteral("Picture1"))->y(), -40);
}

// A click on the card hands the focus to the scroll bar, whose wheel hook
// pages the card one step a notch.
TEST(ErrorWorkForm, WheelPagesTheCardWhileTheScrollBarHasTheFocus)
{
    BookFixture fx;
    fx.file(3, 2, 12, QStringLiteral("滚动"));
    QWidget* w = fx.open(kWork, QStringLiteral("滚动"));
    // Keyboard focus needs an active window; without it focusWidget would not report the scroll
    // bar after the click.
    QApplication::setActiveWindow(w);
    auto* scroll = fx.find<QScrollBar>(kWork, QStringLiteral("VScroll1"));
    const auto notch = [w](int delta) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is sent to the native window handle and not to the scroll bar, so it takes the
        // path of a real wheel turn and the focus decides whether it pages.
        QCoreApplication::sendEvent(w->windowHandle(), &wheel);
    };
    notch(-120);
    // The bar does not have the focus yet, so this notch has no effect.
    EXPECT_EQ(scroll->value(), 0);
    QTest::mouseClick(fx.find(kWork, QStringLiteral("Picture3")), Qt::LeftButton, {}, QPoint(150, 5));
    ASSERT_EQ(QApplication::focusWidget(), scroll);
    notch(-120);
    notch(-120);
    EXPECT_EQ(scroll->value(), 2);
    EXPECT_EQ(fx.find(kWork, QStringLiteral("Picture1"))->y(), -16);
    notch(120);
    EXPECT_EQ(scroll->value(), 1);
    // A single event of 240 does not count as two notches: the bar stays at 1.
    notch(-240);
    EXPECT_EQ(scroll->value(), 1);
}

// Scores one right and one wrong entry of each kind and follows what that changes: columns,
// colours, points and buttons. The boxes follow the list's order, not the filing order, so box 1
// belongs to item 11 and boxes 2 to 4 to item 12.
TEST(ErrorWorkForm, ScoresOnceAndShowsTheMarks)
{
    BookFixture fx;
    const QString point = QStringLiteral("评分");
    fx.file(3, 1, 1, point);   // key A
    fx.file(3, 1, 2, point);   // key B
    fx.file(3, 2, 12, point);  // three blanks k2, k3, k4
    fx.file(3, 2, 11, point);  // one blank k1
    fx.open(kWork, point);
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelA(1)")), Qt::LeftButton);
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(1)"))->setText(QStringLiteral("k1"));
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(2)"))->setText(QStringLiteral(" k2"));
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(3)"))->setText(QStringLiteral("k3 "));
    // The capital K against the key k4 makes the blank wrong, and with it the whole of item 12.
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(4)"))->setText(QStringLiteral("K4"));
    fx.click(kWork, "zidongpingfen");
    EXPECT_TRUE(fx.list(kWork)->isVisible());
    EXPECT_FALSE(fx.find(kWork, QStringLiteral("Picture1"))->isVisible());
    EXPECT_EQ(fx.list(kWork)->geometry(), platform::twipsRect(7380, 1280, 4330, 7360));
    EXPECT_EQ(fx.find(kWork, QStringLiteral("tm"))->width(), 7100 / 15);
    EXPECT_EQ(fx.column(kWork, 3),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("B"), QString(),
                           QStringLiteral("k1"), QStringLiteral("(1).k2  (2).k3  (3).k4  ")}));
    EXPECT_EQ(fx.column(kWork, 4), (QStringList{QString(), QStringLiteral("V"), QStringLiteral("X"),
                                                QString(), QStringLiteral("V"), QStringLiteral("X")}));
    // The list shows the blanks of item 12 without their outer spaces but keeps the letter case. A
    // choice entry without a letter reads 未做题.
    EXPECT_EQ(fx.column(kWork, 5),
              (QStringList{QString(), QStringLiteral("A"), QStringLiteral("未做题"), QString(),
                           QStringLiteral("k1"), QStringLiteral("(1).k2  (2).k3  (3).K4  ")}));
    EXPECT_EQ(fx.list(kWork)->topLevelItem(1)->foreground(4).color(), QColor(0, 0, 255));
    EXPECT_EQ(fx.list(kWork)->topLevelItem(2)->foreground(4).color(), QColor(255, 0, 0));
    EXPECT_EQ(fx.find<QLabel>(kWork, QStringLiteral("fenshu"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(fx.find(kWork, QStringLiteral("fenshu"))->isVisible());
    // One point each for item 1 and item 11 gives the 2 shown in fenshu. Item 12 adds nothing for
    // its other blanks.
    EXPECT_EQ(fx.module->ChoicePoints, 1);
    EXPECT_EQ(fx.module->BlankPoints, 1);
    auto* score = fx.find<platform::PictureButton>(kWork, QStringLiteral("zidongpingfen"));
    // The disabled button keeps the paper from being scored twice, and the return button, disabled
    // until now, becomes usable. Scoring removes nothing from the book; that waits for the
    // question asked on return.
    EXPECT_FALSE(score->isEnabled());
    EXPECT_EQ(score->picture(), QStringLiteral("res\\img\\自动评分(重做)1-3.bmp"));
    EXPECT_TRUE(fx.find(kWork, QStringLiteral("Picture2"))->isEnabled());
    EXPECT_EQ(fx.book().size(), 4u);
}

// The question text, taller than its box, opens at its beginning and takes
// no typing; the result list that scoring shows has no row chosen. The
// answers window opens at the beginning of its text too.
TEST(ErrorWorkForm, OpensAtTheBeginningAndScoresWithNoRowChosen)
{
    BookFixture fx;
    const QString point = QStringLiteral("长");
    // Item 1 gets the tall question and the tall analysis at once, so both the paper here and the
    // answers window further down have something to scroll.
    fx.lengthen(3, 1);
    fx.file(3, 1, 1, point);
    fx.file(3, 2, 11, point);
    QWidget* w = fx.open(kWork, point);
    checks::showActive(w);
    auto* tm = fx.find<QTextEdit>(kWork, QStringLiteral("tm"));
    checks::expectAtStart(tm);
    checks::expectTypingRefused(tm);
    fx.click(kWork, "zidongpingfen");
    checks::expectNothingChosen(fx.list(kWork));

    fx.click(kWork, "DAJX");
    QWidget* answers = fx.windows.loaded(kAnswers);
    ASSERT_NE(answers, nullptr);
    checks::showActive(answers);
    auto* da = fx.find<QTextEdit>(kAnswers, QStringLiteral("DA"));
    EXPECT_TRUE(da->toPlainText().contains(QStringLiteral("长解析\n第2行")));
    checks::expectAtStart(da);
    checks::expectTypingRefused(da);
}

// After scoring, the list over the card shows every cell whole without
// sideways scrolling: the columns share the list's width, and long fill-in
// answers and a past paper's name break into lines within their cells.
TEST(ErrorWorkForm, ScoredListShowsEveryCellWithinTheList)
{
    // Called before any window is built, so that the forms and the measurements below use the same
    // mapped faces.
    platform::installFontSubstitutions();
    BookFixture fx;
    pentables::item(fx.db(), 5, 1, state::blankKind(), QStringLiteral("填空题【1】【2】【3】"), QStringLiteral("答案"), 3);
    const QStringList keys{QStringLiteral("p = p->next"), QStringLiteral("while (i < n && a[i] != x)"),
                           QStringLiteral("return sum / count")};
    for (int k = 0; k < 3; ++k)
        pentables::key(fx.db(), 5, k + 1, state::blankKind(), keys[k], QStringLiteral("2"), 1);
    const QString point = QStringLiteral("列宽");
    fx.file(13, 1, 1, point);
    fx.file(3, 1, 2, point);
    fx.file(5, 2, 1, point);
    fx.open(kWork, point);
    // Box 1 is right, box 2 is wrong and box 3 stays empty. An item answered in part shows each
    // blank, the empty one as "(3)." and two spaces, instead of 未做题.
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(1)"))->setText(keys[0]);
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(2)"))->setText(QStringLiteral("while (i <= n && a[i] == x)"));
    fx.click(kWork, "zidongpingfen");
    ASSERT_EQ(fx.column(kWork, 5).last(), QStringLiteral("(1).p = p->next  (2).while (i <= n && a[i] == x)  (3).  "));
    ASSERT_EQ(fx.column(kWork, 1).at(1), QStringLiteral("2008年4月真卷"));

    QTreeWidget* lv = fx.list(kWork);
    int total = 0;
    for (int c = 0; c < lv->columnCount(); ++c) {
        if (lv->isColumnHidden(c))
            continue;
        total += lv->columnWidth(c);
        // The header's title has to fit its column as well; cutCells looks at the rows alone.
        EXPECT_LE(lv->header()->sectionSizeHint(c), lv->columnWidth(c)) << "title of column " << c;
    }
    // The viewport leaves out the frame and a vertical scroll bar, so staying within it means that
    // no sideways scrolling is needed.
    EXPECT_LE(total, lv->viewport()->width());
    EXPECT_EQ(cutCells(*lv), QStringList());
}

// After scoring, a long answer in one row takes the width it leaves: the
// reference answers and every other cell keep their words whole, and the
// headings keep their lines.
TEST(ErrorWorkForm, ScoredListBreaksNoWordThatFitsAndNoHeading)
{
    platform::installFontSubstitutions();
    BookFixture fx;
    pentables::item(fx.db(), 5, 1, state::blankKind(), QStringLiteral("填空题【1】【2】"),
                    QStringLiteral("答案"), 2);
    pentables::key(fx.db(), 5, 1, state::blankKind(), QStringLiteral("n%10"), QStringLiteral("2"), 1);
    pentables::key(fx.db(), 5, 2, state::blankKind(), QStringLiteral("n/10"), QStringLiteral("2"), 1);
    const QString point = QStringLiteral("列宽");
    fx.file(3, 1, 2, point);
    fx.file(5, 2, 1, point);
    fx.file(3, 2, 11, point);
    fx.open(kWork, point);
    const QString answer = QStringLiteral("while (i < n && a[i] != x) i++; return i; ").repeated(6);
    // By XH, item 1 of paper 5 comes before item 11, so it has boxes 1 and 2, and box 3 is the
    // single blank of item 11. In the list these are rows 3 and 4, after two headings and the
    // choice entry.
    fx.find<QLineEdit>(kWork, QStringLiteral("Text1(3)"))->setText(answer);
    fx.click(kWork, "zidongpingfen");
    QTreeWidget* lv = fx.list(kWork);
    ASSERT_EQ(fx.column(kWork, 3).at(3), QStringLiteral("(1).n%10  (2).n/10  "));
    ASSERT_EQ(fx.column(kWork, 5).at(4), answer);

    const int margin = lv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lv) + 1;
    QStringList broken;
    for (int r = 0; r < lv->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = lv->topLevelItem(r);
        // Columns 0 to 5 are examined; column 6 holds the paper number and is left out.
        for (int c = 0; c < 6; ++c) {
            const QFont font = row->font(c).resolve(lv->font());
            const QStringList lines =
                platform::wrappedLines(row->text(c), font, lv->columnWidth(c) - 2 * margin);
            // Column 1 holds the paper's name on entry rows and nothing on headings, which tells
            // the two apart.
            if (row->text(1).isEmpty() && c == 0) {
                EXPECT_EQ(lines, QStringList{row->text(0)}) << "heading";
            }
            for (const QString& word : row->text(c).split(u' ', Qt::SkipEmptyParts)) {
                // Chinese text breaks between any two characters.
                const bool chinese = std::any_of(word.cbegin(), word.cend(),
                                                 [](QChar ch) { return ch.script() == QChar::Script_Han; });
                // A word counts as kept whole when some line contains it between spaces. If "a[i]"
                // were split into "a[" and "i]", no line would contain it and it would be listed
                // as broken.
                if (!chinese && !std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
                        return line.split(u' ', Qt::SkipEmptyParts).contains(word);
                    }))
                    broken << word;
            }
        }
    }
    EXPECT_EQ(broken, QStringList());
    EXPECT_EQ(cutCells(*lv), QStringList());
}

// In the faces this machine maps the windows' fonts to, no label of the
// error book's windows is cut by its box or covered by a control: the point
// list, the viewer, the redo paper before and after scoring and the answers.
TEST(ErrorBookWindows, TextsShowWholeInTheInstalledFaces)
{
    platform::installFontSubstitutions();
    BookFixture fx;
    const QString point = QStringLiteral("指针");
    fx.file(3, 1, 2, point);
    fx.file(13, 1, 1, point);
    fx.file(3, 2, 12, point);
    fx.open(kTopic, point);
    static_cast<errorbook::ErrorTopicForm*>(fx.windows.loaded(kTopic))->ArrangeList();
    fx.open(kView, point);
    // open goes straight to show, so the windows opened so far stay loaded and the loop can
    // measure all four together.
    fx.click(kView, "DAJX");
    fx.open(kWork, point);
    for (const QString& window : {kTopic, kView, kAnswers, kWork})
        EXPECT_EQ(textcuts::cutTexts(*fx.windows.loaded(window)), QStringList()) << window.toStdString();
    // Scoring hides the card and shows the list and the score, so the same window has to be
    // measured a second time.
    fx.click(kWork, "zidongpingfen");
    EXPECT_EQ(textcuts::cutTexts(*fx.windows.loaded(kWork)), QStringList()) << "scored";
}

// The viewer keeps its designed column widths; a past paper's name breaks
// into lines within its column.
TEST(ErrorViewForm, LongPaperNamesBreakWithinTheirColumn)
{
    platform::installFontSubstitutions();
    BookFixture fx;
    const QString point = QStringLiteral("列宽");
    fx.file(13, 1, 1, point);
    fx.file(3, 2, 12, point);
    fx.open(kView, point);
    ASSERT_EQ(fx.column(kView, 1).at(1), QStringLiteral("2008年4月真卷"));
    // 950 twips are 63 pixels. The width is fixed, so a longer name has to make the row taller and
    // may not widen the column.
    EXPECT_EQ(fx.list(kView)->columnWidth(1), 950 / 15);
    EXPECT_EQ(cutCells(*fx.list(kView)), QStringList());
}

// The return: No deletes nothing; Yes deletes exactly the entries marked V;
// the point list shows once; the last rows of the book bring the message.
TEST(ErrorWorkForm, ReturnRemovesWhatWasRight)
{
    using Keys = std::vector<std::tuple<int, int, int>>;
    const struct {
        const char* name;
        platform::MsgAnswer answer;
        bool answerRight;
        Keys left;
    } cases[] = {
        {"No", platform::MsgAnswer::No, true, {{3, 1, 1}, {3, 1, 2}, {3, 2, 11}, {4, 1, 1}}},
        {"Yes without V", platform::MsgAnswer::Yes, false, {{3, 1, 1}, {3, 1, 2}, {3, 2, 11}, {4, 1, 1}}},
        {"Yes with V", platform::MsgAnswer::Yes, true, {{3, 1, 2}, {4, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BookFixture fx;
        const QString point = QStringLiteral("返回");
        fx.file(3, 1, 1, point);
        fx.file(3, 1, 2, point);
        fx.file(3, 2, 11, point);
        fx.file(4, 1, 1, QStringLiteral("别的"));
        fx.open(kWork, point);
        if (c.answerRight) {
            QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelA(1)")), Qt::LeftButton);
            fx.find<QLineEdit>(kWork, QStringLiteral("Text1(1)"))->setText(QStringLiteral("k1"));
        }
        fx.click(kWork, "zidongpingfen");
        fx.windows.log.clear();
        // The answer has to be queued before the click, since the question is asked and answered
        // while the click is being handled.
        fx.dialogs.answers.push_back(c.answer);
        fx.click(kWork, "Picture2");
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("是否删除错题库中做对的题目"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin_错题库_重做"));
        EXPECT_EQ(fx.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(fx.book(), c.left);
        // Counted from the cleared log, so a second show of the point list during the return would
        // be noticed.
        EXPECT_EQ(fx.windows.log.count(QStringLiteral("show ErrorTopicForm")), 1);
        EXPECT_EQ(fx.windows.loaded(kWork), nullptr);
        EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("unload erranswer")));
        // Both points remain in each case, because (3, 1, 2) stays filed under 返回 even when the
        // right entries are removed.
        EXPECT_EQ(fx.points(), (QStringList{QStringLiteral("返回"), QStringLiteral("别的")}));
    }

    // Every row of the book answered right.
    BookFixture fx;
    fx.file(3, 1, 1, QStringLiteral("最后"));
    fx.open(kWork, QStringLiteral("最后"));
    QTest::mouseClick(fx.find(kWork, QStringLiteral("LabelA(1)")), Qt::LeftButton);
    fx.click(kWork, "zidongpingfen");
    fx.dialogs.answers.push_back(platform::MsgAnswer::Yes);
    fx.click(kWork, "Picture2");
    EXPECT_TRUE(fx.book().empty());
    // Two boxes in this order: the question on return, then the point list's notice that the whole
    // book is empty. Its text differs from the one the viewer gives for a single empty point, and
    // the point list stays open with no lines.
    EXPECT_EQ(fx.messages(), (QStringList{QStringLiteral("Kavrin_错题库_重做|是否删除错题库中做对的题目"),
                                          QStringLiteral("拒绝|未发现错题纪录！")}));
    EXPECT_EQ(fx.dialogs.messages[1].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(fx.points().isEmpty());
    EXPECT_TRUE(fx.windows.loaded(kTopic)->isVisible());
}
