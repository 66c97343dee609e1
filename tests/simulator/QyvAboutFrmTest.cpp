/*
 * Shows the about box through a window registry, checks its title, frame and wording, then clicks
 * its button and confirms that the registry has let it go and can build another. The subject file
 * is loaded before the box is made.
 */
#include "simulator/QyvAboutFrm.h"

#include "SimulatorFixture.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

TEST(QyvAboutFrmTest, SubjectTitleResizableBorderAndCloseUnloads)
{
    SimulatorFixture fx;
    fx.writeSubject("CA");
    fx.module->LoadSubjectFile();
    platform::WindowRegistry windows;
    windows.registerWindow(QStringLiteral("QyvAboutFrm"),
                           [&] { return new simulator::QyvAboutFrm(*fx.module); });

    ASSERT_TRUE(windows.show(QStringLiteral("QyvAboutFrm")));
    QWidget* about = windows.window(QStringLiteral("QyvAboutFrm"));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于系统"));
    EXPECT_FALSE(about->isModal());
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // A window pinned to one size would have equal minimum and maximum sizes, so unequal ones mean
    // the border can be dragged.
    EXPECT_NE(about->minimumSize(), about->maximumSize());
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Kavrin 二级C++ 练习系统"));
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确  定"));

    QTest::mouseClick(ok, Qt::LeftButton);
    // The test runs no event loop of its own, so deletions posted with deleteLater are delivered
    // here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows.isLoaded(QStringLiteral("QyvAboutFrm")));
    // The next use is a fresh box.
    EXPECT_NE(windows.window(QStringLiteral("QyvAboutFrm")), nullptr);
    windows.unload(QStringLiteral("QyvAboutFrm"));
}
