#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace platform {

class SkinPictures;

// A borderless picture that acts as a button: any mouse button down shows its
// pressed picture, the release its normal picture, and a left-button release
// inside it then clicks. With a hover picture it shows that one while the
// mouse moves over it, until the window puts the normal one back. A disabled
// one still shows its picture as it is and ignores the mouse.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(SkinPictures& pictures, QWidget* parent = nullptr);

    // The pictures swapped on press and release; an empty pressed picture
    // means the button only reports the mouse.
    void setPictures(const QString& normal, const QString& pressed);
    // The highlighted picture shown while the mouse moves over the button with
    // no mouse button held; it stays when the mouse leaves.
    void setHoverPicture(const QString& hover);
    QString hoverPicture() const { return m_hover; }
    // Shows the normal picture unless it shows already (a move over the form's background).
    void restoreNormalPicture();
    // Loads a picture from disk now. Without a fixed size the button takes the
    // picture's size.
    void setPicture(const QString& systemPath);
    // Shows a picture loaded already, sharing its pixels; `systemPath` names it.
    void setPicture(const QString& systemPath, const QPixmap& loaded);
    void clearPicture();
    QString picture() const { return m_current; }
    const QPixmap& pixmap() const { return m_pixmap; }
    QString normalPicture() const { return m_normal; }
    QString pressedPicture() const { return m_pressed; }
    void setFixedPictureSize(QSize size);

Q_SIGNALS:
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);
    // The mouse moved over a button that has a hover picture.
    void mouseMoved();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    SkinPictures& m_pictures;
    QString m_normal;
    QString m_pressed;
    QString m_hover;
    QString m_current;
    QPixmap m_pixmap;
    bool m_fixedSize = false;
};

}  // namespace platform
