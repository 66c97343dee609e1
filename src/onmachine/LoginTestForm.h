#pragma once

#include "onmachine/MockEntryWindow.h"
#include "onmachine/MockTestLogin.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace platform {
class WindowDrag;
}

namespace onmachine {

// The ticket login of the mock test; the behaviour is MockTestLogin's, the
// window shows its states and runs the drawing animation.
class LoginTestForm final : public MockEntryWindow {
public:
    explicit LoginTestForm(MockTestDeps deps, QWidget* parent = nullptr);

    void LoginTestButton_Click();
    void ExitTestButton_Click();
    // What each tick of Timer1 does; tests call it instead of waiting.
    void Timer1_Timer();

    const MockTestLogin& login() const { return m_login; }
    QTimer* timer() const { return m_timer; }

    static QString backgroundPicture() { return QStringLiteral("res\\LoginTestForm.bmp"); }

protected:
    void enterPressed() override { LoginTestButton_Click(); }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupControls();
    void showButtonFaces();
    void showConfirmed();
    void backToTicket();
    void backToMenu();

    MockTestLogin m_login;
    platform::PictureButton* m_loginButton = nullptr;
    platform::PictureButton* m_exitButton = nullptr;
    QLineEdit* m_ticketBox = nullptr;
    QLineEdit* m_codeBox = nullptr;
    QLabel* m_ticketLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_identityLabel = nullptr;
    QLabel* m_passLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QTimer* m_timer = nullptr;
    platform::WindowDrag* m_drag = nullptr;
};

}  // namespace onmachine
