/*
 * Tests the menu model by sending it user events as text and comparing the resulting control
 * states, menu values and page requests with expected ones. Driver turns an event into a model
 * call, then collects the page the model may have asked for. A table of event sequences checks
 * exact end states, a second test checks which events are refused, and a third runs random events
 * and checks rules that must hold after each step. A sequence begins with "load", and a fresh
 * Driver is used per table row or test, so no state passes between them.
 */
#include "shell/MainMenuModel.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

// Readable failures.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}

namespace {

using shell::MainMenuModel;
using shell::MenuList;

// Takes UTF-16 because many picture names are Chinese. The text must be null-terminated, as no
// length is passed. For example, u"A1.bmp" gives res\img\A1.bmp with single backslashes.
QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

// Builds an unordered set, so the order of the names doesn't matter and a duplicate counts once.
// The operator + used on these sets below is a union.
QSet<QString> names(std::initializer_list<const char*> list)
{
    QSet<QString> set;
    for (const char* n : list)
        set.insert(QString::fromUtf8(n));
    return set;
}

// Drives the model by event names: "load", "press:<control>", "click:<control>".
struct Driver {
    // The model receives this field and the next at construction, and its changes appear here:
    // after "load" the tests expect operMode to be 1. Members are initialised in declaration
    // order, so both must stay above model to hold their zeros before it is built.
    qint32 operMode = 0;
    qint16 guideVideoKind = 0;
    MainMenuModel model{operMode, guideVideoKind};
    // Requested pages in order, repeats included, so a test can tell one navigation from two to
    // the same page.
    QStringList pages;
    // Counts the clicks on the written tab for which the real window would read its paper-count
    // file.
    int writtenTabReads = 0;

    // Returns whether the model took the event; an unknown event gives false. The areas and tabs
    // have their own methods, so their exact names must be compared before the general "press:"
    // and "click:" prefixes, which would otherwise send them to the item methods.
    bool run(const QString& event)
    {
        // Everything after the first colon: "click:LNZT" gives "LNZT", and "load" gives an empty
        // string that its branch doesn't use.
        const QString target = event.section(QLatin1Char(':'), 1);
        bool taken = false;
        if (event == QLatin1String("load")) {
            model.load();
            taken = true;
        } else if (event == QLatin1String("press:moniruanjian")) {
            taken = model.pressSimulationArea();
        } else if (event == QLatin1String("press:shipinzhuanqu")) {
            taken = model.pressVideoArea();
        } else if (event == QLatin1String("press:kaoshixinxi")) {
            taken = model.pressExamInfoArea();
        } else if (event == QLatin1String("click:shangji")) {
            taken = model.clickOnMachineTab();
        } else if (event == QLatin1String("click:bishi")) {
            // The window reads the paper-count file only for a click the tab takes.
            if (model.writtenTabTakesClick())
                ++writtenTabReads;
            // Must come after the question above: once this click opens the tab, the model refuses
            // further clicks on it and the read would not be counted.
            taken = model.clickWrittenTab();
        } else if (event.startsWith(QLatin1String("press:"))) {
            taken = model.pressItem(target);
        } else if (event.startsWith(QLatin1String("click:"))) {
            taken = model.clickItem(target);
        }
        // Asked after every event, even a refused one, so a page request is recorded with the
        // event that caused it. Taking the request also clears it, otherwise later events would
        // add the same page again.
        if (auto page = model.takeNavigation())
            pages.push_back(*page);
        return taken;
    }

    QSet<QString> visible() const
    {
        QSet<QString> set;
        for (const auto& n : model.controlNames()) {
            if (model.control(n).visible)
                set.insert(n);
        }
        return set;
    }
    // Disabled among the visible controls; a hidden tab keeps its flag.
    QSet<QString> disabled() const
    {
        QSet<QString> set;
        for (const auto& n : model.controlNames()) {
            if (model.control(n).visible && !model.control(n).enabled)
                set.insert(n);
        }
        return set;
    }
};

// Controls expected to be visible in every table row whatever area is open. They are added to the
// row's own set before the comparison.
const QSet<QString> kFixed = names({"moniruanjian", "shipinzhuanqu", "kaoshixinxi", "bangzhu", "mstp"});

// Rows fill this by position, so changing the order of the fields means changing every row. In a
// row ending "1, 0, {}", operMode is 1, guideVideoKind is 0 and no page was requested.
struct Expect {
    QSet<QString> visible;  // besides the top bar, bangzhu and mstp
    // The full set of visible but disabled controls: the open area, and in the simulation area the
    // open tab too.
    QSet<QString> disabled;
    // Just the pictures worth checking for the row; controls left out are not compared, and an
    // empty list compares none.
    std::vector<std::pair<const char*, QString>> pictures;
    // Picture of the mstp control, checked in every row. Exam information leaves it as it was, so
    // those rows expect the description of the item selected before.
    QString mstp;
    qint32 operMode;
    qint16 guideVideoKind;
    // The whole navigation history of the row, not just the last page.
    QStringList pages;
};

// The name appears in the failure output, and the events are run in order through Driver::run.
struct Case {
    const char* name;
    std::vector<const char*> events;
    Expect expect;
};

TEST(MainMenuModelTest, EventSequences)
{
    // Each set holds what an area or tab shows whichever item is selected. Rows add the start
    // buttons of the selected item; info has none to add.
    const auto onMachine = names({"shangji", "bishi", "zonghexunlian", "monikaoshi", "xuexibiji"});
    const auto written = names({"shangji", "bishi", "qianghuaxunlian", "cuotiku", "datizaixian", "LNZT", "GGJCZS"});
    const auto video = names({"shipinchuanjiang2", "jkwq2", "rjsm2", "JBCZSC"});
    const auto info = names({"ksdg2", "ksjs2", "kaoshixinde", "WebBrowser1"});
    const QString dagang = QStringLiteral("bookweb\\a\\kaoshidagang.htm");
    const QString jieshao = QStringLiteral("bookweb\\a\\kaoshijieshao.htm");
    const QString xinde = QStringLiteral("bookweb\\考试心得\\1.htm");

    // The digit in a picture name doesn't tell whether an item is selected: I1.bmp is the selected
    // picture of zonghexunlian, but lnzt1.bmp is the unselected one of LNZT. A press on an exam
    // item moves the pictures, while the click requests the page. So pressing kaoshixinxi,
    // pressing and clicking kaoshixinde, then clicking ksjs2 twice gives dagang, xinde, jieshao,
    // jieshao.
    const std::vector<Case> cases = {
        {"start-up opens the on-machine tab on 综合训练",
         {"load"},
         {onMachine + names({"qidongzonghexunlian", "JXZT"}), names({"moniruanjian", "shangji"}),
          {{"moniruanjian", img(u"A1.bmp")}, {"shipinzhuanqu", img(u"B2.bmp")}, {"kaoshixinxi", img(u"C2.bmp")},
           {"bangzhu", img(u"F2.bmp")}, {"shangji", img(u"H1.bmp")}, {"bishi", img(u"G2.bmp")},
           {"zonghexunlian", img(u"I1.bmp")}, {"monikaoshi", img(u"J2.bmp")}, {"xuexibiji", img(u"L2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {}}},
        {"selecting 学习笔记 moves selection, button and description",
         {"load", "click:xuexibiji"},
         {onMachine + names({"qdxxbj"}), names({"moniruanjian", "shangji"}),
          {{"zonghexunlian", img(u"I2.bmp")}, {"xuexibiji", img(u"L1.bmp")}},
          img(u"描述(学习笔记).gif"), 1, 0, {}}},
        {"back to the on-machine tab selects 综合训练 again",
         {"load", "click:xuexibiji", "click:bishi", "click:shangji"},
         {onMachine + names({"qidongzonghexunlian", "JXZT"}), names({"moniruanjian", "shangji"}),
          {{"zonghexunlian", img(u"I1.bmp")}, {"xuexibiji", img(u"L2.bmp")}, {"bishi", img(u"G2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {}}},
        {"written tab opens on 强化训练",
         {"load", "click:bishi"},
         {written + names({"qdqhxl"}), names({"moniruanjian", "bishi"}),
          {{"bishi", img(u"G1.bmp")}, {"shangji", img(u"H2.bmp")}, {"qianghuaxunlian", img(u"强化训练1-2.bmp")},
           {"cuotiku", img(u"cuoti2.bmp")}, {"LNZT", img(u"lnzt1.bmp")}, {"GGJCZS", img(u"GGJCZS1.bmp")}},
          img(u"描述(强化训练).gif"), 0, 0, {}}},
        {"reversed pictures of 历年真题",
         {"load", "click:bishi", "click:LNZT"},
         {written + names({"QDLNZT"}), names({"moniruanjian", "bishi"}),
          {{"LNZT", img(u"lnzt2.bmp")}, {"qianghuaxunlian", img(u"强化训练2-2.bmp")}},
          img(u"描述(历年真题).gif"), 0, 0, {}}},
        {"written tab again after another item opens on 强化训练",
         {"load", "click:bishi", "click:GGJCZS", "click:shangji", "click:bishi"},
         {written + names({"qdqhxl"}), names({"moniruanjian", "bishi"}),
          {{"qianghuaxunlian", img(u"强化训练1-2.bmp")}, {"GGJCZS", img(u"GGJCZS1.bmp")}},
          img(u"描述(强化训练).gif"), 0, 0, {}}},
        {"video area again opens on 视频串讲",
         {"load", "press:shipinzhuanqu", "click:JBCZSC", "press:moniruanjian", "press:shipinzhuanqu"},
         {video + names({"qdspcj2"}), names({"shipinzhuanqu"}),
          {{"shipinchuanjiang2", img(u"K1.bmp")}, {"JBCZSC", img(u"JBCZSC1.bmp")}},
          img(u"描述(视频串讲).gif"), 1, 0, {}}},
        {"exam information again opens on 考试大纲 and shows its page again",
         {"load", "press:kaoshixinxi", "click:kaoshixinde", "press:shipinzhuanqu", "press:kaoshixinxi"},
         {info, names({"kaoshixinxi"}), {{"ksdg2", img(u"考试大纲1-2.bmp")}, {"kaoshixinde", img(u"考试心得2-2.bmp")}},
          img(u"描述(视频串讲).gif"), 1, 0, {dagang, xinde, dagang}}},
        {"video area from the written tab keeps OperMode 0",
         {"load", "click:bishi", "press:shipinzhuanqu"},
         {video + names({"qdspcj2"}), names({"shipinzhuanqu"}),
          {{"moniruanjian", img(u"A2.bmp")}, {"shipinzhuanqu", img(u"B1.bmp")}, {"shipinchuanjiang2", img(u"K1.bmp")}},
          img(u"描述(视频串讲).gif"), 0, 0, {}}},
        {"video area from the on-machine tab keeps OperMode 1",
         {"load", "press:shipinzhuanqu"},
         {video + names({"qdspcj2"}), names({"shipinzhuanqu"}), {}, img(u"描述(视频串讲).gif"), 1, 0, {}}},
        {"机考误区 sets GuideVideoKind 1, 软件说明 2, other items keep it",
         {"load", "press:shipinzhuanqu", "click:jkwq2", "click:rjsm2", "click:JBCZSC"},
         {video + names({"QDJCCZSC"}), names({"shipinzhuanqu"}),
          {{"rjsm2", img(u"软件说明2-2.bmp")}, {"JBCZSC", img(u"JBCZSC2.bmp")}, {"jkwq2", img(u"机考误区2-2.bmp")}},
          img(u"描述(基础操作速成).gif"), 1, 2, {}}},
        {"exam information after 视频串讲 shows no start button",
         {"load", "press:shipinzhuanqu", "press:kaoshixinxi"},
         {info, names({"kaoshixinxi"}),
          {{"kaoshixinxi", img(u"C1.bmp")}, {"shipinzhuanqu", img(u"B2.bmp")}, {"ksdg2", img(u"考试大纲1-2.bmp")}},
          img(u"描述(视频串讲).gif"), 1, 0, {dagang}}},
        {"考试心得 press and release outside: pictures move, page stays",
         {"load", "press:kaoshixinxi", "press:kaoshixinde"},
         {info, names({"kaoshixinxi"}),
          {{"kaoshixinde", img(u"考试心得1-2.bmp")}, {"ksdg2", img(u"考试大纲2-2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {dagang}}},
        {"考试心得 click shows its page; repeating a click navigates again",
         {"load", "press:kaoshixinxi", "press:kaoshixinde", "click:kaoshixinde", "click:ksjs2", "click:ksjs2"},
         {info, names({"kaoshixinxi"}), {{"ksjs2", img(u"考试介绍1-2.bmp")}, {"kaoshixinde", img(u"考试心得2-2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {dagang, xinde, jieshao, jieshao}}},
        {"a second press on the open area and a click on the open tab change nothing",
         {"load", "click:monikaoshi", "press:moniruanjian", "click:shangji"},
         {onMachine + names({"qdmnks"}), names({"moniruanjian", "shangji"}), {{"monikaoshi", img(u"J1.bmp")}},
          img(u"描述(模拟考试).gif"), 1, 0, {}}},
        {"simulation area from exam information opens the on-machine tab",
         {"load", "click:bishi", "press:kaoshixinxi", "press:moniruanjian"},
         {onMachine + names({"qidongzonghexunlian", "JXZT"}), names({"moniruanjian", "shangji"}),
          {{"moniruanjian", img(u"A1.bmp")}, {"kaoshixinxi", img(u"C2.bmp")}, {"shangji", img(u"H1.bmp")},
           {"bishi", img(u"G2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {dagang}}},
        {"hidden items ignore clicks",
         {"load", "click:cuotiku", "click:ksjs2", "press:kaoshixinde"},
         {onMachine + names({"qidongzonghexunlian", "JXZT"}), names({"moniruanjian", "shangji"}),
          {{"cuotiku", img(u"cuoti2.bmp")}, {"kaoshixinde", img(u"考试心得2-2.bmp")}},
          img(u"描述(综合训练).gif"), 1, 0, {}}},
    };

    // The checks use EXPECT, so one mismatch doesn't hide the others in the row or stop later
    // rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        for (const char* e : c.events)
            d.run(QString::fromUtf8(e));
        // Compares whole sets, so a control that wrongly stays visible fails as surely as a
        // missing one.
        EXPECT_EQ(d.visible(), c.expect.visible + kFixed);
        EXPECT_EQ(d.disabled(), c.expect.disabled);
        for (const auto& [control, picture] : c.expect.pictures)
            EXPECT_EQ(d.model.control(QString::fromUtf8(control)).picture, picture) << control;
        EXPECT_EQ(d.model.control(QStringLiteral("mstp")).picture, c.expect.mstp);
        EXPECT_EQ(d.operMode, c.expect.operMode);
        EXPECT_EQ(d.guideVideoKind, c.expect.guideVideoKind);
        EXPECT_EQ(d.pages, c.expect.pages);
    }
}

// Checks the return values, which the table ignores. After "load" the simulation area and
// on-machine tab are already open, so both are refused.
TEST(MainMenuModelTest, OpenAreaAndOpenTabTakeNoEvent)
{
    Driver d;
    d.run(QStringLiteral("load"));
    EXPECT_FALSE(d.run(QStringLiteral("press:moniruanjian")));
    EXPECT_FALSE(d.run(QStringLiteral("click:shangji")));
    EXPECT_TRUE(d.run(QStringLiteral("click:bishi")));
    EXPECT_FALSE(d.run(QStringLiteral("click:bishi")));
    // Two clicks on the written tab but one read, as the second found the tab open.
    EXPECT_EQ(d.writtenTabReads, 1);
    EXPECT_TRUE(d.run(QStringLiteral("press:shipinzhuanqu")));
    // With the tabs hidden the written tab takes no click and reads nothing.
    EXPECT_FALSE(d.run(QStringLiteral("click:bishi")));
    EXPECT_EQ(d.writtenTabReads, 1);
}

// Whatever the user does, the window's rules hold.
TEST(MainMenuModelTest, RandomEventsKeepTheInvariants)
{
    // Area presses and tab clicks are listed by hand; the loop below adds a click and a press for
    // every item of the four lists. Hidden items can be drawn too, so refused events are exercised
    // as well. "load" is left out and run once before the loop.
    QStringList events = {QStringLiteral("press:moniruanjian"), QStringLiteral("press:shipinzhuanqu"),
                          QStringLiteral("press:kaoshixinxi"), QStringLiteral("click:shangji"),
                          QStringLiteral("click:bishi")};
    for (MenuList l : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        for (const auto& it : MainMenuModel::items(l)) {
            events.push_back(QStringLiteral("click:") + it.name);
            events.push_back(QStringLiteral("press:") + it.name);
        }
    }
    // A fixed seed makes a failure repeatable. The sequence also depends on the length and order
    // of the event list, so adding a menu item changes it.
    std::mt19937 rng(7);
    Driver d;
    d.run(QStringLiteral("load"));
    // One Driver lives through all steps, so each event starts from the state left by the earlier
    // ones. ASSERT ends the test at the first broken rule, and the trace names the event just run
    // and its step.
    for (int step = 0; step < 3000; ++step) {
        const QString e = events.at(int(rng() % events.size()));
        d.run(e);
        SCOPED_TRACE(e.toStdString() + " at step " + std::to_string(step));
        // The open area is the one whose control is disabled, so counting disabled controls counts
        // open areas.
        int openAreas = 0;
        for (const char* area : {"moniruanjian", "shipinzhuanqu", "kaoshixinxi"})
            openAreas += d.model.control(QString::fromUtf8(area)).enabled ? 0 : 1;
        ASSERT_EQ(openAreas, 1);
        const bool simulation = d.model.area() == shell::MenuArea::Simulation;
        ASSERT_EQ(d.model.control(QStringLiteral("shangji")).visible, simulation);
        ASSERT_EQ(d.model.control(QStringLiteral("WebBrowser1")).visible,
                  d.model.area() == shell::MenuArea::ExamInfo);
        // Checked just here because the video area keeps the operMode it was entered with: 0 from
        // the written tab, 1 from the on-machine tab.
        if (simulation) {
            // Two flags that differ mean exactly one tab is enabled, the one that is not open.
            ASSERT_NE(d.model.control(QStringLiteral("shangji")).enabled,
                      d.model.control(QStringLiteral("bishi")).enabled);
            ASSERT_EQ(d.operMode, d.model.tab() == shell::MenuTab::OnMachine ? 1 : 0);
        }
        int visibleItems = 0;
        int visibleButtons = 0;
        for (MenuList l : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
            int selectedPictures = 0;
            bool listShown = false;
            for (const auto& it : MainMenuModel::items(l)) {
                const auto& v = d.model.control(it.name);
                listShown = listShown || v.visible;
                visibleItems += v.visible ? 1 : 0;
                // Compares with the item's own selected picture, since the file names follow no
                // common numbering.
                selectedPictures += v.picture == it.selectedPicture ? 1 : 0;
                for (const auto& b : it.buttons) {
                    const bool shown = d.model.control(b).visible;
                    visibleButtons += shown ? 1 : 0;
                    // A visible start button must belong to the selected item; one left over from
                    // an earlier selection fails here.
                    if (shown) {
                        ASSERT_EQ(it.name, d.model.selectedItem());
                    }
                }
            }
            // The rule of exactly one selected picture applies to the list on screen; hidden lists
            // are not held to it.
            if (listShown) {
                ASSERT_EQ(selectedPictures, 1);
            }
        }
        ASSERT_GT(visibleItems, 0);
        // Exam items show pages instead of start buttons. Elsewhere the count may exceed one:
        // zonghexunlian shows both qidongzonghexunlian and JXZT.
        if (d.model.area() == shell::MenuArea::ExamInfo) {
            ASSERT_EQ(visibleButtons, 0);
        } else {
            ASSERT_GE(visibleButtons, 1);
        }
    }
}

}  // namespace
