#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

// Windows by name with "load on first use, show, hide, unload": the first use
// of a name creates its window through the factory registered for it; an
// unloaded window is destroyed and the next use creates a fresh one. Lets a
// window open windows of higher layers without linking them.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    void registerWindow(const QString& name, Factory factory);
    // Whether a window of that name can be loaded at all.
    bool has(const QString& name) const;
    bool isLoaded(const QString& name) const;

    // The loaded window, loading it first; nullptr for an unknown name.
    QWidget* window(const QString& name);
    template <class T> T* windowAs(const QString& name) { return qobject_cast<T*>(window(name)); }

    // Loads and shows modeless; false for an unknown name.
    bool show(const QString& name);
    // Loads and shows modal, returning when the window has closed or hidden.
    bool showModal(const QString& name);
    // Hides a loaded window; an unloaded one stays unloaded.
    void hide(const QString& name);
    // Destroys the window; the next use loads a fresh one.
    void unload(const QString& name);

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_loaded;
};

}  // namespace platform
