#pragma once

#include "media/MediaWindow.h"

namespace media {

class JKWQPic;
class MoviePlayer;

// The guide videos (机考误区, 软件说明): one video by GuideVideoKind in a
// player driven by the three JKWQPic buttons.
class ShowJKWQ final : public MediaWindow {
    Q_OBJECT
public:
    explicit ShowJKWQ(MediaWindowDeps deps, QWidget* parent = nullptr);

    // The menu's background for the chosen video, a path under the program
    // folder such as "res\img\VF软件说明.gif"; replaces the window's own.
    Q_INVOKABLE void setPicture(const QString& picture);

    // The video of a GuideVideoKind, relative to the program folder; empty for none.
    static QString guideVideo(qint16 kind);

    JKWQPic& buttons() const { return *m_buttons; }
    MoviePlayer& player() const { return *m_player; }

protected:
    void backgroundMoved() override;

private:
    MoviePlayer* m_player = nullptr;
    JKWQPic* m_buttons = nullptr;
};

}  // namespace media
