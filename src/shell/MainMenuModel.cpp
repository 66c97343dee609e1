/*
 * Keeps the main menu as a table of control states, keyed by control name, and changes it on
 * presses and clicks without touching a widget. The constructor fills the table from the static
 * item and button lists; load() must follow to open the on-machine tab. An accepted event switches
 * areas, tabs or lists as needed and ends in selectItem(), which sets the pictures and, on a full
 * selection, the start buttons or the browser page. The caller then reads the result through
 * control() and takeNavigation().
 */
#include "shell/MainMenuModel.h"

#include <utility>

namespace shell {

namespace {

QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

// Builds an entry for the lists with start buttons; its page stays empty. The tables give bare
// picture names, so I1.bmp becomes res\img\I1.bmp here.
MenuItem item(const char16_t* name, const char16_t* label, int top, const char16_t* selected,
              const char16_t* normal, const char16_t* description, QStringList buttons)
{
    return {QString::fromUtf16(name), QString::fromUtf16(label), top, img(selected), img(normal),
            img(description), std::move(buttons), {}};
}

MenuItem page(const char16_t* name, const char16_t* label, int top, const char16_t* selected,
              const char16_t* normal, const char16_t* path)
{
    return {QString::fromUtf16(name), QString::fromUtf16(label), top, img(selected), img(normal),
            {}, {}, QString::fromUtf16(path)};
}

const QString kMoni = QStringLiteral("moniruanjian");
const QString kVideo = QStringLiteral("shipinzhuanqu");
const QString kInfo = QStringLiteral("kaoshixinxi");
const QString kHelp = QStringLiteral("bangzhu");
const QString kOnTab = QStringLiteral("shangji");
const QString kPenTab = QStringLiteral("bishi");
const QString kBrowser = QStringLiteral("WebBrowser1");
const QString kDescription = QStringLiteral("mstp");
const QString kPressOnly = QStringLiteral("kaoshixinde");

// Walked by the constructor and findVisibleItem(): a list left out here would get no control
// entries and its items could not be clicked. openTablessArea() spells out the same lists, so a
// new one has to go in both.
constexpr MenuList kLists[] = {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo};

}  // namespace

// The tables are local statics, built once and never changed, so references and pointers to their
// entries stay valid for the whole run. The first entry of a list is the one selected when the
// list opens.
const std::vector<MenuItem>& MainMenuModel::items(MenuList list)
{
    static const std::vector<MenuItem> onMachine = {
        item(u"zonghexunlian", u"综合训练", 161, u"I1.bmp", u"I2.bmp", u"描述(综合训练).gif",
             {QStringLiteral("qidongzonghexunlian"), QStringLiteral("JXZT")}),
        item(u"monikaoshi", u"模拟考试", 240, u"J1.bmp", u"J2.bmp", u"描述(模拟考试).gif",
             {QStringLiteral("qdmnks")}),
        item(u"xuexibiji", u"学习笔记", 320, u"L1.bmp", u"L2.bmp", u"描述(学习笔记).gif",
             {QStringLiteral("qdxxbj")}),
    };
    static const std::vector<MenuItem> written = {
        item(u"qianghuaxunlian", u"强化训练", 162, u"强化训练1-2.bmp", u"强化训练2-2.bmp",
             u"描述(强化训练).gif", {QStringLiteral("qdqhxl")}),
        item(u"cuotiku", u"错题库", 240, u"cuoti1.bmp", u"cuoti2.bmp", u"描述(错题库).gif",
             {QStringLiteral("qdctk")}),
        item(u"datizaixian", u"答题再现", 320, u"dati1.bmp", u"dati2.bmp", u"描述(答题再现).gif",
             {QStringLiteral("qddtzx")}),
        item(u"LNZT", u"历年真题", 400, u"lnzt2.bmp", u"lnzt1.bmp", u"描述(历年真题).gif",
             {QStringLiteral("QDLNZT")}),
        item(u"GGJCZS", u"公共基础知识", 476, u"GGJCZS2.bmp", u"GGJCZS1.bmp", u"描述(公共基础知识).gif",
             {QStringLiteral("QDGGJCZS")}),
    };
    static const std::vector<MenuItem> video = {
        item(u"shipinchuanjiang2", u"视频串讲", 161, u"K1.bmp", u"K2.bmp", u"描述(视频串讲).gif",
             {QStringLiteral("qdspcj2")}),
        item(u"jkwq2", u"机考误区", 240, u"机考误区1-2.bmp", u"机考误区2-2.bmp", u"描述(机考误区).gif",
             {QStringLiteral("qdjkwq2")}),
        item(u"rjsm2", u"软件说明", 320, u"软件说明1-2.bmp", u"软件说明2-2.bmp", u"描述(软件说明).gif",
             {QStringLiteral("qdrjsm2")}),
        item(u"JBCZSC", u"基础操作速成", 400, u"JBCZSC2.bmp", u"JBCZSC1.bmp", u"描述(基础操作速成).gif",
             {QStringLiteral("QDJCCZSC")}),
    };
    static const std::vector<MenuItem> examInfo = {
        page(u"ksdg2", u"考试大纲", 161, u"考试大纲1-2.bmp", u"考试大纲2-2.bmp", u"bookweb\\a\\kaoshidagang.htm"),
        page(u"ksjs2", u"考试介绍", 240, u"考试介绍1-2.bmp", u"考试介绍2-2.bmp",
             u"bookweb\\a\\kaoshijieshao.htm"),
        page(u"kaoshixinde", u"考试心得", 320, u"考试心得1-2.bmp", u"考试心得2-2.bmp", u"bookweb\\考试心得\\1.htm"),
    };
    switch (list) {
    case MenuList::OnMachine: return onMachine;
    case MenuList::Written: return written;
    case MenuList::Video: return video;
    case MenuList::ExamInfo: return examInfo;
    }
    // Reached only with a value outside the enum.
    return onMachine;
}

const std::vector<StartButton>& MainMenuModel::startButtons()
{
    // Buttons can share a place because selectItem() shows only those of the chosen item. The
    // first two differ in left, 648 against 520, since zonghexunlian shows both at once.
    static const std::vector<StartButton> buttons = {
        {QStringLiteral("qidongzonghexunlian"), img(u"uu1.bmp"), img(u"uu2.bmp"), 648, 520},
        {QStringLiteral("JXZT"), img(u"jxzt1.bmp"), img(u"jxzt2.bmp"), 520, 520},
        {QStringLiteral("qdmnks"), img(u"启动模拟考试A.bmp"), img(u"启动模拟考试B.bmp"), 648, 520},
        {QStringLiteral("qdxxbj"), img(u"启动学习笔记A.bmp"), img(u"启动学习笔记B.bmp"), 648, 520},
        {QStringLiteral("qdqhxl"), img(u"启动强化训练1-2.gif"), img(u"启动强化训练2-2.gif"), 648, 520},
        {QStringLiteral("qdctk"), img(u"启动错题库A.bmp"), img(u"启动错题库B.bmp"), 648, 520},
        {QStringLiteral("qddtzx"), img(u"启动答题再现A.bmp"), img(u"启动答题再现B.bmp"), 648, 520},
        {QStringLiteral("QDLNZT"), img(u"QDLNZT1.jpg"), img(u"QDLNZT2.jpg"), 650, 523},
        {QStringLiteral("QDGGJCZS"), img(u"QDGGJC1.jpg"), img(u"QDGGJC2.jpg"), 639, 523},
        {QStringLiteral("qdspcj2"), img(u"启动视频串讲A.bmp"), img(u"启动视频串讲B.bmp"), 648, 520},
        {QStringLiteral("qdjkwq2"), img(u"启动机考误区1-2.bmp"), img(u"启动机考误区2-2.bmp"), 648, 520},
        {QStringLiteral("qdrjsm2"), img(u"启动软件说明1-2.bmp"), img(u"启动软件说明2-2.bmp"), 648, 520},
        {QStringLiteral("QDJCCZSC"), img(u"QDJCCZSC1.jpg"), img(u"QDJCCZSC2.jpg"), 640, 523},
    };
    return buttons;
}

// Both arguments are kept as references and must outlive the model. Neither is written before
// load() runs.
MainMenuModel::MainMenuModel(qint32& operMode, qint16& guideVideoKind)
    : m_operMode(operMode), m_guideVideoKind(guideVideoKind)
{
    // As created: top bar, tabs and the description visible; every list, start
    // button and the browser hidden, each with its normal picture.
    add(kMoni, true, img(u"A2.bmp"));
    add(kVideo, true, img(u"B2.bmp"));
    add(kInfo, true, img(u"C2.bmp"));
    add(kHelp, true, img(u"F2.bmp"));
    add(kOnTab, true, img(u"H2.bmp"));
    add(kPenTab, true, img(u"G2.bmp"));
    add(kDescription, true, {});
    add(kBrowser, false, {});
    for (MenuList list : kLists) {
        for (const auto& it : items(list))
            add(it.name, false, it.normalPicture);
    }
    for (const auto& b : startButtons())
        add(b.name, false, b.normalPicture);
}

// Add each name once: a second insert() would replace the state, while m_order would list the name
// twice.
void MainMenuModel::add(const QString& name, bool visible, const QString& picture)
{
    m_controls.insert(name, ControlView{visible, true, picture});
    m_order.push_back(name);
}

// For names already added. operator[] would create a hidden, enabled entry for an unknown name,
// and controlNames() would not list it.
ControlView& MainMenuModel::view(const QString& name)
{
    return m_controls[name];
}

const ControlView& MainMenuModel::control(const QString& name) const
{
    static const ControlView none;
    const auto it = m_controls.constFind(name);
    return it == m_controls.constEnd() ? none : *it;
}

void MainMenuModel::load()
{
    view(kMoni).picture = img(u"A1.bmp");
    view(kMoni).enabled = false;
    view(kVideo).enabled = true;
    view(kInfo).enabled = true;
    view(kHelp).enabled = true;
    m_area = MenuArea::Simulation;
    openOnMachineTab();
}

// The open area's button is disabled, so pressing it again is ignored. With Video, kVideo shows
// B1.bmp and refuses presses, while kMoni shows A2.bmp and accepts them. The help button stands
// for no area and stays enabled.
void MainMenuModel::setTopBar(MenuArea open)
{
    view(kMoni).picture = img(open == MenuArea::Simulation ? u"A1.bmp" : u"A2.bmp");
    view(kVideo).picture = img(open == MenuArea::Video ? u"B1.bmp" : u"B2.bmp");
    view(kInfo).picture = img(open == MenuArea::ExamInfo ? u"C1.bmp" : u"C2.bmp");
    view(kHelp).picture = img(u"F2.bmp");
    view(kMoni).enabled = open != MenuArea::Simulation;
    view(kVideo).enabled = open != MenuArea::Video;
    view(kInfo).enabled = open != MenuArea::ExamInfo;
    view(kHelp).enabled = true;
    m_area = open;
}

// Hiding a list hides its start buttons too. Showing one leaves them hidden, so a selectItem()
// call has to follow to bring up the right ones.
void MainMenuModel::showList(MenuList list, bool shown)
{
    for (const auto& it : items(list))
        view(it.name).visible = shown;
    if (!shown)
        hideButtonsOf(list);
}

// The video and exam-information areas have no tabs and one list, which
// opens on its first item.
void MainMenuModel::openTablessArea(MenuArea area, MenuList list)
{
    setTopBar(area);
    // Hidden tabs refuse clicks even while enabled, since the tab methods check visibility as
    // well; pressSimulationArea() shows them again.
    view(kOnTab).visible = false;
    view(kPenTab).visible = false;
    for (MenuList other : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        if (other != list)
            showList(other, false);
    }
    showList(list, true);
    selectItem(list, items(list).front(), false);
}

void MainMenuModel::hideButtonsOf(MenuList list)
{
    for (const auto& it : items(list)) {
        for (const auto& b : it.buttons)
            view(b).visible = false;
    }
}

bool MainMenuModel::pressSimulationArea()
{
    if (!view(kMoni).enabled)
        return false;
    setTopBar(MenuArea::Simulation);
    showList(MenuList::Video, false);
    showList(MenuList::ExamInfo, false);
    // selectItem() turns the browser on but never off, so each way out of the exam-information
    // area has to hide it, as pressVideoArea() also does.
    view(kBrowser).visible = false;
    view(kOnTab).visible = true;
    view(kPenTab).visible = true;
    openOnMachineTab();
    return true;
}

bool MainMenuModel::clickOnMachineTab()
{
    if (!view(kOnTab).enabled || !view(kOnTab).visible)
        return false;
    openOnMachineTab();
    return true;
}

// Makes no check of its own, which pressSimulationArea() needs: on return from another area kOnTab
// may still be disabled from when it was last open, and clickOnMachineTab() would refuse. Sets
// operMode to 1, against 0 for the written tab.
void MainMenuModel::openOnMachineTab()
{
    view(kPenTab).picture = img(u"G2.bmp");
    view(kPenTab).enabled = true;
    view(kOnTab).picture = img(u"H1.bmp");
    view(kOnTab).enabled = false;
    m_operMode = 1;
    m_tab = MenuTab::OnMachine;
    showList(MenuList::Written, false);
    showList(MenuList::OnMachine, true);
    selectItem(MenuList::OnMachine, items(MenuList::OnMachine).front(), false);
}

bool MainMenuModel::writtenTabTakesClick() const
{
    const ControlView& tab = control(kPenTab);
    return tab.enabled && tab.visible;
}

// The counterpart of openOnMachineTab(). The new list opens on qianghuaxunlian, so qdqhxl becomes
// the visible start button.
bool MainMenuModel::clickWrittenTab()
{
    if (!writtenTabTakesClick())
        return false;
    view(kPenTab).picture = img(u"G1.bmp");
    view(kPenTab).enabled = false;
    view(kOnTab).picture = img(u"H2.bmp");
    view(kOnTab).enabled = true;
    m_operMode = 0;
    m_tab = MenuTab::Written;
    showList(MenuList::OnMachine, false);
    showList(MenuList::Written, true);
    selectItem(MenuList::Written, items(MenuList::Written).front(), false);
    return true;
}

bool MainMenuModel::pressVideoArea()
{
    if (!view(kVideo).enabled)
        return false;
    view(kBrowser).visible = false;
    openTablessArea(MenuArea::Video, MenuList::Video);
    return true;
}

// The browser needs no step here: opening the area selects ksdg2, which shows it and queues
// bookweb\a\kaoshidagang.htm.
bool MainMenuModel::pressExamInfoArea()
{
    if (!view(kInfo).enabled)
        return false;
    openTablessArea(MenuArea::ExamInfo, MenuList::ExamInfo);
    return true;
}

// A hidden item gives null although its name is known, so only items of the open list react. Use
// *list only with a non-null result.
const MenuItem* MainMenuModel::findVisibleItem(const QString& name, MenuList* list) const
{
    for (MenuList l : kLists) {
        for (const auto& it : items(l)) {
            if (it.name == name) {
                *list = l;
                return control(name).visible ? &it : nullptr;
            }
        }
    }
    return nullptr;
}

// A press changes pictures only; m_selected and the page wait for clickItem().
bool MainMenuModel::pressItem(const QString& name)
{
    MenuList list{};
    const MenuItem* it = findVisibleItem(name, &list);
    if (!it || name != kPressOnly)
        return false;
    selectItem(list, *it, true);
    return true;
}

bool MainMenuModel::clickItem(const QString& name)
{
    MenuList list{};
    const MenuItem* it = findVisibleItem(name, &list);
    if (!it)
        return false;
    selectItem(list, *it, false);
    return true;
}

void MainMenuModel::selectItem(MenuList list, const MenuItem& chosen, bool picturesOnly)
{
    for (const auto& it : items(list))
        view(it.name).picture = it.name == chosen.name ? it.selectedPicture : it.normalPicture;
    if (picturesOnly)
        return;
    m_selected = chosen.name;
    if (list == MenuList::ExamInfo) {
        view(kBrowser).visible = true;
        m_navigation = chosen.page;
        return;
    }
    // Hide first, then show: going from zonghexunlian to monikaoshi hides qidongzonghexunlian and
    // JXZT, then shows qdmnks. The other order would hide the button just shown.
    hideButtonsOf(list);
    for (const auto& b : chosen.buttons)
        view(b).visible = true;
    view(kDescription).picture = chosen.description;
    // These kinds match the ones the two start buttons pass to showGuideVideo(). Other items leave
    // the last value in place.
    if (chosen.name == QLatin1String("jkwq2"))
        m_guideVideoKind = 1;
    else if (chosen.name == QLatin1String("rjsm2"))
        m_guideVideoKind = 2;
}

// The exchange empties m_navigation, so further calls give nothing until an exam-information item
// is selected again, even if it is the same one.
std::optional<QString> MainMenuModel::takeNavigation()
{
    return std::exchange(m_navigation, std::nullopt);
}

}  // namespace shell
