/*
 * Exercises a registry that maps a name to a factory and builds the window on first request. One
 * test follows a window through load, show, hide and unload, another deletes it from outside, and
 * the last ends modal runs by unload and by hide. Unloading only queues the deletion, so the tests
 * deliver the DeferredDelete events by hand.
 */
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(WindowRegistryTest, LoadOnFirstUseShowHideUnload)
{
    platform::WindowRegistry registry;
    int created = 0;
    registry.registerWindow(QStringLiteral("VideoForm"), [&] {
        ++created;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("VideoForm"));
        return w;
    });

    EXPECT_TRUE(registry.has(QStringLiteral("VideoForm")));
    EXPECT_FALSE(registry.has(QStringLiteral("PublicForm")));
    EXPECT_FALSE(registry.show(QStringLiteral("PublicForm")));
    EXPECT_EQ(registry.window(QStringLiteral("PublicForm")), nullptr);
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("VideoForm")));
    EXPECT_EQ(created, 0);

    // Hiding a window that is not loaded does not load it.
    registry.hide(QStringLiteral("VideoForm"));
    EXPECT_EQ(created, 0);

    ASSERT_TRUE(registry.show(QStringLiteral("VideoForm")));
    // A QPointer turns null when its widget is destroyed, so the deletion after the unload can be
    // checked without touching freed memory.
    QPointer<QWidget> first = registry.window(QStringLiteral("VideoForm"));
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(first->isVisible());
    registry.hide(QStringLiteral("VideoForm"));
    EXPECT_FALSE(first->isVisible());
    registry.show(QStringLiteral("VideoForm"));
    EXPECT_EQ(registry.window(QStringLiteral("VideoForm")), first);
    EXPECT_EQ(created, 1);

    registry.unload(QStringLiteral("VideoForm"));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("VideoForm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // window() loads without showing: the factory runs a second time, yet the new widget stays
    // hidden.
    QWidget* second = registry.window(QStringLiteral("VideoForm"));
    EXPECT_EQ(created, 2);
    EXPECT_FALSE(second->isVisible());
    registry.unload(QStringLiteral("VideoForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowRegistryTest, WindowDestroyedElsewhereLoadsFresh)
{
    platform::WindowRegistry registry;
    registry.registerWindow(QStringLiteral("PublicForm"), [] { return new QWidget; });
    // The caller deletes the widget itself, and the registry has to notice, or the next window()
    // would return a dangling pointer.
    delete registry.window(QStringLiteral("PublicForm"));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("PublicForm")));
    QWidget* fresh = registry.window(QStringLiteral("PublicForm"));
    ASSERT_NE(fresh, nullptr);
    delete fresh;
}

TEST(WindowRegistryTest, ModalReturnsWhenTheWindowCloses)
{
    platform::WindowRegistry registry;
    registry.registerWindow(QStringLiteral("examfrm2"), [] { return new QDialog; });
    registry.registerWindow(QStringLiteral("FindTopicForm"), [] { return new QWidget; });

    // showModal() blocks until the window closes, so the closing is queued first and runs from the
    // event loop inside the call.
    QTimer::singleShot(0, [&] { registry.unload(QStringLiteral("examfrm2")); });
    EXPECT_TRUE(registry.showModal(QStringLiteral("examfrm2")));
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("examfrm2")));

    QTimer::singleShot(0, [&] { registry.hide(QStringLiteral("FindTopicForm")); });
    EXPECT_TRUE(registry.showModal(QStringLiteral("FindTopicForm")));
    // A hide ends the modal run but keeps the window loaded, unlike the unload above.
    EXPECT_TRUE(registry.isLoaded(QStringLiteral("FindTopicForm")));
    registry.unload(QStringLiteral("FindTopicForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
