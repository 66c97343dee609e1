#pragma once

#include "onmachine/MockEntryWindow.h"

namespace onmachine {

// The exam notice: ticket, name, time left and the question list; its start
// fixes the test's set and opens the test window and the exam bar.
class TestNotice final : public MockEntryWindow {
public:
    explicit TestNotice(MockTestDeps deps, QWidget* parent = nullptr);

    void TestCommand_Click();

    static QString backgroundPicture() { return QStringLiteral("res\\TestNotice.bmp"); }

protected:
    void enterPressed() override { TestCommand_Click(); }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void giveUp();

    platform::PictureButton* m_start = nullptr;
};

}  // namespace onmachine
