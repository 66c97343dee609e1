#pragma once

#include <QObject>
#include <QRect>
#include <array>

namespace platform {
class PictureButton;
class SkinPictures;
}  // namespace platform

namespace media {

class MoviePlayer;

// The three player buttons of the guide-video and demo-video windows:
// JKWQPic(0) play or pause, JKWQPic(1) full screen, JKWQPic(2) stop. The Tag
// of JKWQPic(0) is "1" while the window takes the player as playing, empty
// otherwise; only its own clicks and the stop button change it.
class JKWQPic final : public QObject {
public:
    // Places in twips, in button order.
    JKWQPic(QWidget* window, platform::SkinPictures& pictures, MoviePlayer& player,
            const std::array<QRect, 3>& places);

    platform::PictureButton* button(int index) const { return m_buttons[size_t(index)]; }
    QString tag() const { return m_tag; }

    void Click(int index);
    void MouseMove(int index);
    // A move over the window's background: each button's resting picture by the Tag.
    void restingPictures();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int index, const QString& picture);

    MoviePlayer& m_player;
    std::array<platform::PictureButton*, 3> m_buttons{};
    QString m_tag;
};

}  // namespace media
