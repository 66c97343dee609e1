/*
 * Creates windows by name on first use and keeps track of those alive. Showing goes through
 * window(), which runs the registered factory when nothing is loaded; hiding and unloading act
 * only on a window that already exists.
 */
#include "platform/WindowRegistry.h"

#include <QDialog>
#include <QEventLoop>

namespace platform {

void WindowRegistry::registerWindow(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::has(const QString& name) const
{
    return m_factories.contains(name);
}

bool WindowRegistry::isLoaded(const QString& name) const
{
    const auto it = m_loaded.constFind(name);
    // An entry can outlast its window; a null one counts as not loaded, so window() creates it
    // anew.
    return it != m_loaded.constEnd() && !it->isNull();
}

QWidget* WindowRegistry::window(const QString& name)
{
    if (isLoaded(name))
        return m_loaded.value(name);
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget* created = (*factory)();
    m_loaded.insert(name, created);
    return created;
}

bool WindowRegistry::show(const QString& name)
{
    QWidget* w = window(name);
    if (!w)
        return false;
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool WindowRegistry::showModal(const QString& name)
{
    QWidget* w = window(name);
    if (!w)
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->exec();
        return true;
    }
    // Handlers run inside the loop below may destroy the window, so it is reached only through the
    // guard from here on.
    QPointer<QWidget> guard(w);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    // The modal window ends the wait by hiding or by being destroyed.
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (guard)
        guard->setWindowModality(Qt::NonModal);
    return true;
}

void WindowRegistry::hide(const QString& name)
{
    if (isLoaded(name))
        m_loaded.value(name)->hide();
}

void WindowRegistry::unload(const QString& name)
{
    // Taking the entry out first makes the name count as unloaded at once, even while the old
    // window still awaits deletion.
    QPointer<QWidget> w = m_loaded.take(name);
    if (!w)
        return;
    w->hide();
    // The window may be unloading itself from one of its own handlers.
    w->deleteLater();
}

}  // namespace platform
