#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

class PictureButton;
class SkinPictures;

// A borderless window that paints its background picture over its whole
// area and centres itself on the screen when it is first shown; its picture
// buttons carry the hand cursor.
class PictureWindow : public QWidget {
public:
    // size in pixels; the background is loaded at once.
    PictureWindow(SkinPictures& pictures, const QString& name, const QString& caption, QSize size,
                  const QString& background, QWidget* parent = nullptr);

protected:
    // A picture button at a place and size given in pixels.
    PictureButton* addPictureButton(const QString& name, QRect rect);
    // The same, with the place and size given in twips.
    PictureButton* addPictureButtonInTwips(const QString& name, QRect twips);

    SkinPictures& pictures() const { return m_pictures; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SkinPictures& m_pictures;
    QPixmap m_background;
    bool m_centred = false;
};

}  // namespace platform
