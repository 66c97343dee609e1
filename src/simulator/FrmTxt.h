#pragma once

#include "platform/PictureWindow.h"
#include "simulator/QyvServices.h"

class QTextEdit;

namespace platform {
class WindowDrag;
}

namespace simulator {

// The analysis of the question on screen, loaded once when the window opens:
// a borderless window at its design place with a return button.
class FrmTxt final : public platform::PictureWindow {
public:
    explicit FrmTxt(QyvServices services, QWidget* parent = nullptr);

    void PicReturn_Click();
    QTextEdit* analysisBox() const { return m_box; }

    static QString skinPicture() { return QStringLiteral("Image\\FrmTxt.jpg"); }
    // Where it stands on the screen: left 12420, top 1515 twips.
    static QPoint designPlace() { return {828, 101}; }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QyvServices m_services;
    platform::PictureButton* m_return = nullptr;
    QTextEdit* m_box = nullptr;
    platform::WindowDrag* m_drag = nullptr;
    bool m_placed = false;
};

}  // namespace simulator
