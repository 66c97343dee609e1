/*
 * Lets callers that hold a WindowNavigator work on a WindowRegistry, passing window names straight
 * through.
 */
#pragma once

#include "platform/WindowNavigator.h"
#include "platform/WindowRegistry.h"

namespace platform {

// The navigator over the program's window registry.
class RegistryNavigator final : public WindowNavigator {
  public:
    explicit RegistryNavigator(platform::WindowRegistry& registry) : m_registry(registry) {}
    QWidget* load(const QString& name) override { return m_registry.window(name); }
    QWidget* loaded(const QString& name) const override
    {
        // Asks isLoaded first because load() brings windows in through the same window() call; a
        // name not loaded gives nullptr.
        return m_registry.isLoaded(name) ? m_registry.window(name) : nullptr;
    }
    void show(const QString& name) override { m_registry.show(name); }
    void hide(const QString& name) override { m_registry.hide(name); }
    void unload(const QString& name) override { m_registry.unload(name); }

  private:
    // Not owned: the registry must outlive this navigator.
    platform::WindowRegistry& m_registry;
};

} // namespace platform
