#pragma once

#include <QString>

class QWidget;

namespace platform {

// Names windows of any layer to the program's window registry: load on
// first use, show, hide, unload. The composition root wires it.
class WindowNavigator {
public:
    virtual ~WindowNavigator() = default;
    // The window, loaded first when it is not; nullptr for an unknown name.
    virtual QWidget* load(const QString& name) = 0;
    // The window when it is loaded, else nullptr; never loads.
    virtual QWidget* loaded(const QString& name) const = 0;
    virtual void show(const QString& name) = 0;
    virtual void hide(const QString& name) = 0;
    // Closes and destroys the window (later, when it is the one running).
    virtual void unload(const QString& name) = 0;
};

}  // namespace platform
