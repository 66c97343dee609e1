#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QFont;
class QWidget;

namespace platform {
class PictureButton;
class SkinPictures;
class WindowNavigator;
}  // namespace platform
namespace state {
class ErrorBookStore;
class GerneralModule;
}  // namespace state

namespace errorbook {

// What the error-book windows are made with.
struct ErrorBookDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::SkinPictures& pictures;
};

// "res\img\" + name.
QString img(const char* name);
QFont face(const char* family, double points);

// A picture button at a place in twips, with its normal and pressed pictures.
platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent, const char* name,
                                          QPoint twips, const QString& normal, const QString& pressed);

// A borderless window of that size in twips, cut to `outline`, centred on the screen.
void shapeWindow(QWidget& form, platform::SkinPictures& pictures, int widthTwips, int heightTwips,
                 const QString& outline);

// The store on the program's database; nothing before the database is open.
std::optional<state::ErrorBookStore> errorBookStore(const state::GerneralModule& module);

// Says that the error book could not be read or changed.
void reportStoreError(const state::GerneralModule& module, const QString& message);

}  // namespace errorbook
