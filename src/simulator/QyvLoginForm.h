#pragma once

#include "platform/PictureWindow.h"
#include "simulator/EntryRules.h"
#include "simulator/QyvServices.h"

class QLabel;
class QLineEdit;

namespace platform {
class WindowDrag;
}

namespace simulator {

// The ticket login of the practice candidate; the behaviour is QyvLogin's,
// the window shows its two states on the buttons.
class QyvLoginForm final : public platform::PictureWindow {
public:
    explicit QyvLoginForm(QyvServices services, QWidget* parent = nullptr);

    void KHYZButton_Click();
    void QuitButton_Click();

    const QyvLogin& login() const { return m_login; }

    static QString backgroundPicture() { return QStringLiteral("Image\\TestOperFormLogon.jpg"); }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFaces();
    void emptyBoxes();

    QyvServices m_services;
    QyvLogin m_login;
    QLineEdit* m_ticketBox = nullptr;
    QLabel* m_nameLab = nullptr;
    QLabel* m_shfLab = nullptr;
    platform::PictureButton* m_verify = nullptr;
    platform::PictureButton* m_quit = nullptr;
    platform::WindowDrag* m_drag = nullptr;
};

}  // namespace simulator
