/*
 * Offers the way into the mock test or back to the main menu, wiring two picture buttons to
 * handlers that switch windows through the shared dependencies. The Enter key takes the same path
 * as the login button.
 */
#include "onmachine/StartTest.h"

#include "platform/WindowNavigator.h"
#include "platform/PictureButton.h"
#include "state/GerneralModule.h"

namespace onmachine {

StartTest::StartTest(MockTestDeps deps, QWidget* parent)
    : MockEntryWindow(deps, QStringLiteral("StartTest"), {9495, 6810}, backgroundPicture(), parent)
{
    platform::PictureButton* login = addButton("Command1", {5520, 5160, 2205, 885});
    login->setPictures(QStringLiteral("res\\KSDR1_1.bmp"), QStringLiteral("res\\KSDR1_3.bmp"));
    // Login starts with a picture outside the pair set above, whereas the exit button starts with
    // the first of its own pair.
    login->setPicture(QStringLiteral("res\\KSDR1_2.bmp"));
    platform::PictureButton* exit = addButton("Command2", {2040, 5160, 2250, 885});
    exit->setPictures(QStringLiteral("res\\TCXT1_1.bmp"), QStringLiteral("res\\TCXT1_3.bmp"));
    exit->setPicture(QStringLiteral("res\\TCXT1_1.bmp"));
    connect(login, &platform::PictureButton::clicked, this, &StartTest::Command1_Click);
    connect(exit, &platform::PictureButton::clicked, this, &StartTest::Command2_Click);
}

void StartTest::Command1_Click()
{
    m_deps.windows.show(QStringLiteral("LoginTestForm"));
    unloadSelf();
}

void StartTest::Command2_Click()
{
    // Back to practice mode before the main menu is shown, so nothing opened from there still sees
    // the mock test.
    m_deps.module.ExamMode = 0;
    unloadSelf();
    m_deps.windows.show(QStringLiteral("FunctionForm"));
}

}  // namespace onmachine
