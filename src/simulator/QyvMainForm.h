#pragma once

#include "platform/PictureWindow.h"
#include "simulator/QyvServices.h"

namespace simulator {

// The entry page of the on-machine test: on to the login, or back to the start form.
class QyvMainForm final : public platform::PictureWindow {
public:
    explicit QyvMainForm(QyvServices services, QWidget* parent = nullptr);

    void StartCmd_Click();
    void QuitCmd_Click();

    static QString backgroundPicture() { return QStringLiteral("Image\\TestOperForm.jpg"); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QyvServices m_services;
    platform::PictureButton* m_start = nullptr;
    platform::PictureButton* m_quit = nullptr;
};

}  // namespace simulator
