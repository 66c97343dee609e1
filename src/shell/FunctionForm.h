#pragma once

#include "shell/MainMenuModel.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace platform {
class Launcher;
class PictureButton;
class SkinPictures;
class WindowDrag;
class WindowRegistry;
}  // namespace platform

namespace state {
class GerneralModule;
}

namespace shell {

// What the main menu works with, chosen by the composition root.
struct FunctionFormServices {
    state::GerneralModule& gm;
    platform::Launcher& launcher;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
    // The previous-instance test.
    std::function<bool()> anotherInstanceRunning;
};

// Tarvo's main menu and start window. Form_Load runs the whole start-up; the
// window then stays loaded for the whole run and is hidden while modules run.
class FunctionForm final : public QWidget {
    Q_OBJECT
public:
    explicit FunctionForm(FunctionFormServices services, QWidget* parent = nullptr);
    ~FunctionForm() override;

    // The start-up up to the first picture: settings, outline, background,
    // level file, environment check, past-paper names, on-machine tab. Ends
    // the program on any failure it cannot go on from. The rest follows once
    // the menu has been drawn.
    void Form_Load();
    // The start-up that the first picture does not need, run once right after
    // it: the pictures of the hidden controls, the database (its key
    // derivation takes longer than all the rest) and WakeUpExe.exe. Ends the
    // program on a failure. A start button opens the database first if this
    // has not run yet.
    void finishStartUp();

    // Opens the database unless it is open; ends the program when it cannot.
    void ensureDatabase();

    const MainMenuModel& menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupControls();
    void connectMenu();
    void connectStartButtons();
    platform::PictureButton* addPicture(const QString& name, QPoint at, bool hand = true);
    void applyMenu();
    QTextBrowser* browser();

    void OpenDatabase();
    void CheckEnvironment();
    void startWakeUp();
    [[noreturn]] void stop(const QString& text);

    // Start buttons.
    bool windowExists(const QString& name) const;
    void hideMenu();
    void resume();
    void errorBookCheck();
    void notesCheck();
    void showGuideVideo(const QString& picture, qint16 kind);

    FunctionFormServices m_services;
    MainMenuModel m_menu;
    QPixmap m_background;
    QHash<QString, platform::PictureButton*> m_controls;
    QTextBrowser* m_browser = nullptr;
    platform::WindowDrag* m_drag = nullptr;
    bool m_centred = false;
    bool m_startUpFinished = false;
};

}  // namespace shell
