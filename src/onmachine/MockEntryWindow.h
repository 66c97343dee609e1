#pragma once

#include "platform/PictureWindow.h"

namespace platform {
class WindowNavigator;
class PictureButton;
class RandomSource;
class SkinPictures;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace onmachine {

// What the entry, login and notice windows of the mock test work with.
struct MockTestDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::SkinPictures& pictures;
    platform::RandomSource& random;
};

// The common frame of the mock test's entry windows: a picture window that
// sees the Enter key before its controls do and unloads itself by name.
class MockEntryWindow : public platform::PictureWindow {
public:
    MockEntryWindow(MockTestDeps deps, const QString& name, QSize twipsSize, const QString& background,
                    QWidget* parent = nullptr);

protected:
    // A picture button at a place and size given in twips, with the hand cursor.
    platform::PictureButton* addButton(const char* name, QRect twipsRect);
    // Enter, wherever the focus is.
    virtual void enterPressed() = 0;
    // Closes and destroys this window.
    void unloadSelf();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lets the window see the keys of a control first.
    void previewKeysOf(QWidget* control);

    MockTestDeps m_deps;
};

QFont songTi(double points, bool bold);

}  // namespace onmachine
