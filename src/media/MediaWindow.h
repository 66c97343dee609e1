#pragma once

#include "platform/WindowDrag.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace platform {
class PictureButton;
class SkinPictures;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace media {

class MoviePlayerFactory;

// What the learning-media windows work with, chosen by the composition root.
struct MediaWindowDeps {
    state::GerneralModule& gm;  // SubjectCode, GuideVideoKind, DbConnection, paths
    platform::WindowNavigator& windows;
    platform::SkinPictures& pictures;
    MoviePlayerFactory& players;
};

// The frame of the learning-media windows: a borderless window centred on
// the screen, cut to the outline "res\img\背景.bmp" and painted with its
// background picture, dragged by its background, with a minimise and a
// close button; the close unloads it and shows the main menu.
class MediaWindow : public QWidget {
    Q_OBJECT
public:
    QString backgroundPicture() const { return m_backgroundName; }

protected:
    MediaWindow(MediaWindowDeps deps, const QString& name, const QString& caption, QSize twipsSize,
                platform::DragVariant drag, QWidget* parent);

    // Cuts the window to the outline picture, then shows the picture.
    void shapeAndSetBackground(const QString& picture);
    void setBackground(const QString& picture);
    // A picture button at a place in twips, showing `normal`, `pressed` while held.
    platform::PictureButton* addButton(const QString& name, QRect twips, const QString& normal,
                                       const QString& pressed);
    // The minimise and close buttons with their pressed and normal pictures.
    void addWindowButtons(const QString& minimiseName, QRect minimiseTwips, const QString& closeName,
                          QRect closeTwips, const QString& closePressed, const QString& closeNormal);
    void closeToMenu();
    // A move of the mouse over the bare background.
    virtual void backgroundMoved() {}

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    MediaWindowDeps m_deps;

private:
    QPixmap m_background;
    QString m_backgroundName;
    bool m_centred = false;
};

// The face the windows' captions and list labels are set in.
QFont mediaFont(const QString& family, double points);

}  // namespace media
