#pragma once

#include "onmachine/MockEntryWindow.h"

namespace onmachine {

// The entry window of the mock test: login or back to the main menu.
class StartTest final : public MockEntryWindow {
public:
    explicit StartTest(MockTestDeps deps, QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();

    // Names of the window's pictures.
    static QString backgroundPicture() { return QStringLiteral("res\\StartTest.bmp"); }

protected:
    void enterPressed() override { Command1_Click(); }
};

}  // namespace onmachine
