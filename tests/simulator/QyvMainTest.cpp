/*
 * Drives the start form with fake dialogs, pictures and launcher, and checks its start-up, hover
 * pictures, dragging, launch buttons and web link. Form_Load reads the subject but leaves the
 * database closed; it opens after the form is first drawn, or at a launcher click that comes
 * sooner. For that reason shownForm waits for the connection before a test goes on. Two of the
 * launch buttons look up their windows in a registry, where tests place plain widgets that can
 * note the module's state at the moment they are shown.
 */
#include "simulator/QyvMain.h"

#include "SimulatorFixture.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "simulator/SubjectProfile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using platform::PictureButton;

// A window the start form opens; it records the state it was shown with.
class OpenedWindow : public QWidget {
public:
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent*) override
    {
        if (onShow)
            onShow();
    }
};

// Sends the event straight to the widget and has it handled before returning, without touching the
// real pointer. button is the one that changed and held the state afterwards: a press names the
// button in both, a release has nothing held, and a hover move has neither.
void sendMouse(QWidget& w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(local), QPointF(w.mapToGlobal(local)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void moveOver(QWidget& w, QPoint local = {3, 3})
{
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
}

QString description(int launcher)
{
    return simulator::launcherDescriptions()[size_t(launcher)];
}

class QyvMainTest : public ::testing::Test {
protected:
    std::unique_ptr<simulator::QyvMain> makeForm()
    {
        return std::make_unique<simulator::QyvMain>(
            simulator::QyvMainServices{*fx.module, launcher, pictures, windows});
    }

    // Loads and shows the form; false when the start-up ended the program.
    bool load(simulator::QyvMain& form)
    {
        return !fx.ends([&] { form.Form_Load(); });
    }

    // Loaded, shown and drawn, so that the database has opened.
    std::unique_ptr<simulator::QyvMain> shownForm()
    {
        auto form = makeForm();
        EXPECT_TRUE(load(*form));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The open is queued after the first drawing and takes time, so it is awaited for up to 5
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([this] { return fx.module->DbConnection != nullptr; }, 5000));
        return form;
    }

    template <class T = PictureButton> T* control(QWidget& form, const QString& name)
    {
        auto* c = form.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    PictureButton* launcherButton(QWidget& form, int i)
    {
        return control(form, QStringLiteral("QYVPic(%1)").arg(i));
    }

    // The fixture owns the window, and the registry's factory hands out the same pointer each
    // time. Register a window before the click that looks it up, and hide it afterwards instead of
    // deleting it.
    OpenedWindow* registerWindow(const QString& name)
    {
        auto* w = new OpenedWindow;
        w->setObjectName(name);
        opened.emplace_back(w);
        windows.registerWindow(name, [w] { return w; });
        return w;
    }

    SimulatorFixture fx;
    fakes::FakeLauncher launcher;
    fakes::FakeSkinPictures pictures;
    platform::WindowRegistry windows;
    std::vector<std::unique_ptr<OpenedWindow>> opened;
};

TEST_F(QyvMainTest, StartSequenceInOrder)
{
    auto form = shownForm();
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("VORN模拟考试软件"));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->size(), QSize(600, 450));
    EXPECT_EQ(fx.module->SubjectCode, QStringLiteral("CC"));
    EXPECT_TRUE(fx.module->DbConnection);
    EXPECT_EQ(control<QLabel>(*form, QStringLiteral("LabPicture"))->text(), QStringLiteral("Quillex"));
    auto* gnTxt = control<QPlainTextEdit>(*form, QStringLiteral("GNTxt"));
    EXPECT_EQ(gnTxt->toPlainText(), description(0));
    EXPECT_TRUE(gnTxt->isVisible());
    // The background first, then the buttons' normal pictures.
    ASSERT_FALSE(pictures.loads.isEmpty());
    EXPECT_EQ(pictures.loads.front(), QStringLiteral("Image\\MainForm.jpg"));
    EXPECT_EQ(launcherButton(*form, 0)->picture(), QStringLiteral("Image\\MainForm_Video1.jpg"));
    EXPECT_EQ(launcherButton(*form, 1)->picture(), QStringLiteral("Image\\WrittenTra1.jpg"));
    EXPECT_EQ(launcherButton(*form, 2)->picture(), QStringLiteral("Image\\PlanSimula1.jpg"));
    EXPECT_EQ(control(*form, QStringLiteral("MinPicture"))->picture(), QStringLiteral("Image\\MainMin1.jpg"));
    EXPECT_EQ(control(*form, QStringLiteral("OffPicture"))->picture(), QStringLiteral("Image\\MainMax1.jpg"));
    EXPECT_EQ(launcherButton(*form, 2)->geometry(), QRect(0, 240, 134, 31));
    EXPECT_EQ(control(*form, QStringLiteral("OffPicture"))->geometry(), QRect(570, 4, 21, 21));
    EXPECT_EQ(gnTxt->geometry(), QRect(160, 120, 417, 289));
}

// A subject code in lower case is refused. The database file is removed as well, because an
// attempt to open it would add a second message; exactly one message, then, shows that the start
// stopped at the subject.
TEST_F(QyvMainTest, ABadSubjectFileEndsBeforeTheDatabaseOpens)
{
    fx.writeSubject("cc");
    QFile::remove(fx.file(QStringLiteral("Resour/VORN.QYV")));
    auto form = makeForm();
    EXPECT_FALSE(load(*form));
    // Only the data-file message: the database was never tried.
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
    EXPECT_EQ(pictures.loads, QStringList{QStringLiteral("Image\\MainForm.jpg")});
    EXPECT_TRUE(control<QLabel>(*form, QStringLiteral("LabPicture"))->text().isEmpty());
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("Resour/VORN.QYV"))));
}

// Follows the connection through the start: still null after Form_Load and after show, set once
// the drawn form has let its queued open run.
TEST_F(QyvMainTest, DatabaseOpensOnceTheFormIsDrawn)
{
    // Neither the load nor the show waits for the key derivation.
    auto form = makeForm();
    ASSERT_TRUE(load(*form));
    EXPECT_FALSE(fx.module->DbConnection);
    form->show();
    EXPECT_FALSE(fx.module->DbConnection);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return fx.module->DbConnection != nullptr; }, 5000));
    EXPECT_TRUE(fx.dialogs.messages.empty());
    // The copy keeps the first connection alive, so a second one couldn't turn up at the same
    // address and pass as equal.
    const auto connection = fx.module->DbConnection;
    form->update();
    QTest::qWait(20);
    EXPECT_EQ(fx.module->DbConnection, connection);
}

// The form is loaded but not shown in this test, so no drawing can open the database and the click
// is left to do it.
TEST_F(QyvMainTest, LaunchersOpenTheDatabaseFirst)
{
    // A click that comes before the queued open opens the database first.
    auto* dialog = registerWindow(QStringLiteral("QyvExtractFrm"));
    auto* entry = registerWindow(QStringLiteral("QyvMainForm"));
    std::shared_ptr<platform::Database> whenShown;
    dialog->onShow = [&] {
        whenShown = fx.module->DbConnection;
        // The dialog is modal and blocks the click until it closes, so its hiding is queued and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(0, dialog, &QWidget::hide);  // cancelled
    };
    entry->onShow = [&] { whenShown = fx.module->DbConnection; };
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        // The connection lives in the module and would survive from the round before, so each
        // round drops it first.
        fx.module->DbConnection.reset();
        whenShown.reset();
        auto form = makeForm();
        ASSERT_TRUE(load(*form));
        ASSERT_FALSE(fx.module->DbConnection);
        QTest::mouseClick(launcherButton(*form, i), Qt::LeftButton);
        EXPECT_TRUE(fx.module->DbConnection);
        if (i != 0) {
            EXPECT_TRUE(whenShown);
        }
        entry->hide();
    }
}

// The load succeeds without a database file because it doesn't touch the database. ensureDatabase
// is called directly, inside fx.ends, so the end of the program is caught there and not in the
// middle of event handling.
TEST_F(QyvMainTest, ADatabaseThatWillNotOpenEndsTheProgramAfterTheFirstPicture)
{
    fx.writeSubject("VB");
    QFile::remove(fx.file(QStringLiteral("Resour/VORN.QYV")));
    auto form = makeForm();
    ASSERT_TRUE(load(*form));
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_EQ(control<QLabel>(*form, QStringLiteral("LabPicture"))->text(),
              QStringLiteral("二级Visual Basic"));
    EXPECT_EQ(control<QPlainTextEdit>(*form, QStringLiteral("GNTxt"))->toPlainText(), description(0));
    EXPECT_TRUE(fx.ends([&] { form->ensureDatabase(); }));
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_TRUE(fx.dialogs.messages[0].text.contains(QStringLiteral("Resour\\VORN.QYV")));
    EXPECT_FALSE(fx.module->DbConnection);
}

// The pass starts with launcher 1 because the text box already shows description 0 after the load;
// in the order 1, 2, 0 each hover has to change the text.
TEST_F(QyvMainTest, HoverPicturesAndDescriptionsThatStay)
{
    auto form = shownForm();
    auto* gnTxt = control<QPlainTextEdit>(*form, QStringLiteral("GNTxt"));
    const struct {
        int launcher;
        const char* hover;
    } cases[] = {
        {1, "Image\\WrittenTra2.jpg"}, {2, "Image\\PlanSimula2.jpg"}, {0, "Image\\MainForm_Video2.jpg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        moveOver(*launcherButton(*form, c.launcher));
        EXPECT_EQ(launcherButton(*form, c.launcher)->picture(), QString::fromLatin1(c.hover));
        EXPECT_EQ(gnTxt->toPlainText(), description(c.launcher));
        // Back on the background: normal pictures, the text stays.
        sendMouse(*form, QEvent::MouseMove, {300, 100}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(launcherButton(*form, c.launcher)->picture(),
                  launcherButton(*form, c.launcher)->normalPicture());
        EXPECT_EQ(gnTxt->toPlainText(), description(c.launcher));
    }

    // The caption buttons swap alike and a background move restores all five.
    auto* min = control(*form, QStringLiteral("MinPicture"));
    auto* off = control(*form, QStringLiteral("OffPicture"));
    moveOver(*min);
    moveOver(*off);
    moveOver(*launcherButton(*form, 1));
    // Both keep their hover picture although the pointer has moved on to another button, since
    // leaving a button restores nothing by itself.
    EXPECT_EQ(min->picture(), QStringLiteral("Image\\MainMin2.jpg"));
    EXPECT_EQ(off->picture(), QStringLiteral("Image\\MainMax2.jpg"));
    sendMouse(*min, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(min->picture(), QStringLiteral("Image\\MainMin3.jpg"));
    // A move that a control passed on is not a move over the background.
    sendMouse(*form, QEvent::MouseMove, {170, 130}, Qt::NoButton, Qt::NoButton);
    // (170, 130) lies inside the text box, which covers 160 to 576 across and 120 to 408 down, so
    // the form has to ignore it. (300, 100) is above the box and counts as background.
    EXPECT_EQ(off->picture(), QStringLiteral("Image\\MainMax2.jpg"));
    sendMouse(*form, QEvent::MouseMove, {300, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(min->picture(), QStringLiteral("Image\\MainMin1.jpg"));
    EXPECT_EQ(off->picture(), QStringLiteral("Image\\MainMax1.jpg"));
    EXPECT_EQ(launcherButton(*form, 1)->picture(), QStringLiteral("Image\\WrittenTra1.jpg"));
}

TEST_F(QyvMainTest, DragsByTheTopTenthAndTheCaptionButNotBelow)
{
    auto form = shownForm();
    auto* caption = control<QLabel>(*form, QStringLiteral("LabPicture"));
    const QPoint start = form->pos();
    // Returns how far the form moved. The move event keeps its local point and shifts the global
    // one by (30, 20), which sendMouse can't do because it derives the global point from the local
    // one.
    const auto dragBy = [&](QWidget& target, QPoint at, Qt::MouseButton button) {
        const QPoint before = form->pos();
        sendMouse(target, QEvent::MouseButtonPress, at, button, button);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target.mapToGlobal(at) + QPoint(30, 20)),
                         Qt::NoButton, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &move);
        // If the form was dragged, the same local point now maps to where the pointer was last, so
        // the release adds no further shift.
        sendMouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        return form->pos() - before;
    };
    // Inner height 450: rows 0 to 44 are the top tenth.
    EXPECT_EQ(dragBy(*form, {400, 44}, Qt::RightButton), QPoint(30, 20));
    EXPECT_EQ(dragBy(*form, {400, 45}, Qt::LeftButton), QPoint(0, 0));
    EXPECT_EQ(dragBy(*form, {400, 300}, Qt::LeftButton), QPoint(0, 0));
    EXPECT_EQ(dragBy(*caption, {caption->width() - 1, caption->height() - 1}, Qt::MiddleButton),
              QPoint(30, 20));
    // Two of the four drags took hold, so the total is 2 × (30, 20) = (60, 40).
    EXPECT_EQ(form->pos(), start + QPoint(60, 40));
}

// With no window registered, a launcher goes through its pressed and normal pictures and leaves
// the module alone. OperMode is set to 7, a value neither launcher assigns, so a write to it would
// show.
TEST_F(QyvMainTest, LaunchersOfWindowsNotThereShowTheirPicturesOnly)
{
    auto form = shownForm();
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        fx.module->OperMode = 7;
        auto* button = launcherButton(*form, i);
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(button->picture().endsWith(QStringLiteral("3.jpg")));
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_TRUE(button->picture().endsWith(QStringLiteral("1.jpg")));
        EXPECT_EQ(fx.module->OperMode, 7);
        EXPECT_EQ(fx.module->WrittenPage, 0);
        EXPECT_EQ(fx.module->OnMachineSession, 0);
        EXPECT_TRUE(form->isVisible());
    }
}

// The module's fields must be set before the dialog appears, which is why they are checked inside
// its show event. The click returns only after the dialog is hidden.
TEST_F(QyvMainTest, WrittenTestOpensItsDialogModally)
{
    auto form = shownForm();
    auto* dialog = registerWindow(QStringLiteral("QyvExtractFrm"));
    int shown = 0;
    dialog->onShow = [&] {
        ++shown;
        EXPECT_EQ(fx.module->OperMode, 0);
        EXPECT_EQ(fx.module->WrittenPage, 2);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        QTimer::singleShot(0, dialog, &QWidget::hide);  // cancelled
    };
    fx.module->OperMode = 1;
    fx.module->OnMachineSession = 1;
    QTest::mouseClick(launcherButton(*form, 1), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fx.module->OperMode, 0);
    EXPECT_EQ(fx.module->OnMachineSession, 0);
    EXPECT_TRUE(form->isVisible());
}

// visibleWhenShown is taken during the entry page's show and proves the order: the page comes up
// first and the start form hides after it, so the user is not left without a window in between.
TEST_F(QyvMainTest, OnMachineTestShowsTheEntryPageAndHides)
{
    auto form = shownForm();
    auto* entry = registerWindow(QStringLiteral("QyvMainForm"));
    bool visibleWhenShown = false;
    entry->onShow = [&] { visibleWhenShown = form->isVisible(); };
    QTest::mouseClick(launcherButton(*form, 2), Qt::LeftButton);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(visibleWhenShown);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fx.module->OperMode, 1);
    EXPECT_EQ(fx.module->OnMachineSession, 1);
    entry->hide();
}

// Without the player file the click yields a message that names it. Once the file exists it is
// started under the name it has on disk: ccvideo/MAIN.exe is found though CCVideo/main.exe is
// looked for, so the search ignores case.
TEST_F(QyvMainTest, LecturesStartThePlayerOrNameTheMissingFile)
{
    {
        auto form = shownForm();
        QTest::mouseClick(launcherButton(*form, 0), Qt::LeftButton);
        EXPECT_TRUE(launcher.started.empty());
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_TRUE(fx.dialogs.messages[0].text.contains(fx.file(QStringLiteral("CCVideo/main.exe"))));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("VORN模拟考试软件"));
        EXPECT_TRUE(form->isVisible());

        fx.write(QStringLiteral("ccvideo/MAIN.exe"), "#!/bin/sh\n");
        QTest::mouseClick(launcherButton(*form, 0), Qt::LeftButton);
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0].program, fx.file(QStringLiteral("ccvideo/MAIN.exe")));
        EXPECT_TRUE(launcher.started[0].arguments.isEmpty());
        EXPECT_EQ(fx.dialogs.messages.size(), 1u);
    }
    // "XX" has no player: the click does nothing, the other launchers work.
    fx.writeSubject("XX");
    // The module still holds what the first form loaded for CC, so it is reset before a second
    // form starts on XX.
    fx.module->reset();
    auto form = shownForm();
    registerWindow(QStringLiteral("QyvMainForm"));
    QTest::mouseClick(launcherButton(*form, 0), Qt::LeftButton);
    // The lists aren't cleared after the first half, so a count of 1 means that this click added
    // nothing.
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages.size(), 1u);
    QTest::mouseClick(launcherButton(*form, 2), Qt::LeftButton);
    EXPECT_EQ(fx.module->OnMachineSession, 1);
}

// Each address is shown and the label reacts with its colours: red under the pointer, pale green
// when pressed, blue on release. Just the http and https addresses reach the launcher; file,
// javascript, a bare host name and an empty text don't.
TEST_F(QyvMainTest, WebLinkColoursAndOpensHttpAddressesOnly)
{
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://www.example.org/kavrin", true}, {"http://example.org", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},           {"example.org", false},       {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        fx.setSetting(QStringLiteral("WebAddress"), QString::fromLatin1(c.address));
        launcher.urls.clear();
        auto form = shownForm();
        auto* link = control<QLabel>(*form, QStringLiteral("LabWeb"));
        EXPECT_EQ(link->text(), QString::fromLatin1(c.address));
        EXPECT_EQ(link->pos(), QPoint(328, 424));
        const QPoint at(qMax(0, link->width() / 2), qMax(0, link->height() / 2));
        moveOver(*link, at);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        sendMouse(*link, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(192, 255, 192));
        sendMouse(*link, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(launcher.urls.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(launcher.urls.front(), QString::fromLatin1(c.address));
        }
        // After the release the link is blue already, so it is hovered red again to give the
        // background move something to undo.
        moveOver(*link, at);
        sendMouse(*form, QEvent::MouseMove, {300, 100}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

TEST_F(QyvMainTest, MinimiseAndEnd)
{
    auto form = shownForm();
    QTest::mouseClick(control(*form, QStringLiteral("MinPicture")), Qt::LeftButton);
    EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
    // With the guard in place, ending the program arrives as a ProgramEnded exception, which
    // passes through mouseClick to the test instead of stopping the process.
    fakes::EndProgramGuard guard;
    EXPECT_THROW(QTest::mouseClick(control(*form, QStringLiteral("OffPicture")), Qt::LeftButton),
                 platform::ProgramEnded);
}

}  // namespace
