#pragma once

#include "platform/PictureWindow.h"
#include "simulator/QyvServices.h"

namespace simulator {

// The exam notice: ticket, name, time and question list of the subject; its
// start ends the development tool, settles the paper and opens the test window.
class QyvNoticeForm final : public platform::PictureWindow {
public:
    explicit QyvNoticeForm(QyvServices services, QWidget* parent = nullptr);

    void QyvCmd_Click();

    static QString backgroundPicture() { return QStringLiteral("Image\\TestOperFormNotice.jpg"); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupLabels();

    QyvServices m_services;
    platform::PictureButton* m_start = nullptr;
};

}  // namespace simulator
