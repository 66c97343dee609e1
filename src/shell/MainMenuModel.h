#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace shell {

enum class MenuArea { Simulation, Video, ExamInfo };
enum class MenuTab { OnMachine, Written };
enum class MenuList { OnMachine, Written, Video, ExamInfo };

// One item of a list on the left of the main menu.
struct MenuItem {
    QString name;
    QString label;
    int top;
    QString selectedPicture;
    QString normalPicture;
    QString description;   // picture of `mstp`; empty in the exam-information area
    QStringList buttons;   // start buttons the item shows
    QString page;          // exam-information page; empty elsewhere
};

// A start button and its pictures.
struct StartButton {
    QString name;
    QString normalPicture;
    QString pressedPicture;
    int left;
    int top;
};

// What the window shows of one control.
struct ControlView {
    bool visible = false;
    bool enabled = true;
    QString picture;
};

// The main menu's areas, tabs, item lists and start buttons as plain state.
// The window forwards its events here and mirrors `control()` onto its
// controls. The two program-wide variables it writes are given by reference.
class MainMenuModel {
public:
    MainMenuModel(qint32& operMode, qint16& guideVideoKind);

    static const std::vector<MenuItem>& items(MenuList list);
    static const std::vector<StartButton>& startButtons();
    // Every control whose state the model holds.
    QStringList controlNames() const { return m_order; }

    // The end of the window's load: top bar to its starting state, on-machine tab.
    void load();

    // Each returns false when the control ignores the event (disabled or hidden).
    bool pressSimulationArea();
    bool clickOnMachineTab();
    // The written tab reads the paper-count file before anything changes; the
    // window asks whether the click will be taken before it reads.
    bool writtenTabTakesClick() const;
    bool clickWrittenTab();
    bool pressVideoArea();
    bool pressExamInfoArea();
    // A press on an item: only 考试心得 reacts, by taking its selected picture.
    bool pressItem(const QString& item);
    bool clickItem(const QString& item);

    // The page the browser is to show after the last event, once.
    std::optional<QString> takeNavigation();

    const ControlView& control(const QString& name) const;
    MenuArea area() const { return m_area; }
    MenuTab tab() const { return m_tab; }
    QString selectedItem() const { return m_selected; }

private:
    ControlView& view(const QString& name);
    void add(const QString& name, bool visible, const QString& picture);
    void setTopBar(MenuArea open);
    void openOnMachineTab();
    void showList(MenuList list, bool shown);
    void openTablessArea(MenuArea area, MenuList list);
    void hideButtonsOf(MenuList list);
    void selectItem(MenuList list, const MenuItem& item, bool picturesOnly);
    const MenuItem* findVisibleItem(const QString& name, MenuList* list) const;

    qint32& m_operMode;
    qint16& m_guideVideoKind;
    QHash<QString, ControlView> m_controls;
    QStringList m_order;
    MenuArea m_area = MenuArea::Simulation;
    MenuTab m_tab = MenuTab::OnMachine;
    QString m_selected;
    std::optional<QString> m_navigation;
};

}  // namespace shell
