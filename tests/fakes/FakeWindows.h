#pragma once

#include "platform/WindowNavigator.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

// A window registry over factories, recording what was shown, hidden and unloaded.
class FakeWindows final : public platform::WindowNavigator {
public:
    std::map<QString, std::function<QWidget*()>> factories;
    std::map<QString, QPointer<QWidget>> windows;
    QStringList log;
    // Unloaded windows wait for the event loop to delete them; whatever it has
    // not reached yet goes with the registry, before what the windows use.
    std::vector<QPointer<QWidget>> unloaded;

    QWidget* load(const QString& name) override
    {
        if (QWidget* w = loaded(name))
            return w;
        const auto f = factories.find(name);
        if (f == factories.end()) {
            // A window the test does not make: a plain stand-in with its name.
            auto* w = new QWidget;
            w->setObjectName(name);
            windows[name] = w;
            return w;
        }
        QWidget* w = f->second();
        windows[name] = w;
        return w;
    }
    QWidget* loaded(const QString& name) const override
    {
        const auto it = windows.find(name);
        return it == windows.end() ? nullptr : it->second.data();
    }
    void show(const QString& name) override
    {
        log << QStringLiteral("show ") + name;
        if (QWidget* w = load(name))
            w->show();
    }
    void hide(const QString& name) override
    {
        log << QStringLiteral("hide ") + name;
        if (QWidget* w = loaded(name))
            w->hide();
    }
    void unload(const QString& name) override
    {
        log << QStringLiteral("unload ") + name;
        if (QWidget* w = loaded(name)) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            if (!w->close())
                return;
            unloaded.emplace_back(w);
            windows.erase(name);
        }
    }
    ~FakeWindows() override
    {
        for (auto& [name, w] : windows)
            delete w.data();
        for (auto& w : unloaded)
            delete w.data();
    }
};
