#pragma once

#include "state/tongGuanMode.h"

#include <QWidget>
#include <array>
#include <optional>

class QComboBox;

namespace platform {
class PictureButton;
class SkinPictures;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace written {

// The level-pass picker: three tier panels side by side, each with the list
// of its sets; OK opens the practice window on the chosen set.
class examfrm2 final : public QWidget {
public:
    examfrm2(state::GerneralModule& module, platform::WindowNavigator& windows,
             platform::SkinPictures& pictures, QWidget* parent = nullptr);

    qint16 selectedTier() const { return m_selectedTier; }
    // The set the selected tier's list names, or nothing when it has no selection.
    std::optional<qint32> chosenSet() const;

private:
    void selectTier(int tier);
    void accept();
    void cancel();

    state::GerneralModule& m_module;
    platform::WindowNavigator& m_windows;
    platform::SkinPictures& m_pictures;
    std::optional<state::tongGuanMode> m_tiers;
    std::array<platform::PictureButton*, 3> m_panels{};
    std::array<QComboBox*, 3> m_lists{};
    qint16 m_selectedTier = 0;
};

}  // namespace written
