#pragma once

#include "media/MediaWindow.h"
#include "media/ReadINI.h"

class QLabel;

namespace media {

class ItemColumn;
struct ItemColumnLook;
class JKWQPic;
class MoviePlayer;

// The demo videos (基础操作速成): a list of demos from sys.ini whose items play
// the videos sys1.ini names, in a player driven by the three JKWQPic buttons.
class VideoForm final : public MediaWindow {
    Q_OBJECT
public:
    explicit VideoForm(MediaWindowDeps deps, QWidget* parent = nullptr);

    // The place, size and colours of the demo list's items.
    static ItemColumnLook demoLook();

    // A click on img1(i) or lab(i).
    void itemClick(int index);

    ItemColumn& items() const { return *m_items; }
    JKWQPic& buttons() const { return *m_buttons; }
    MoviePlayer& player() const { return *m_player; }

protected:
    void backgroundMoved() override;

private:
    QString sysIni() const;
    QString sys1Ini() const;
    void showToolTip(QWidget* control, int index);

    MoviePlayer* m_player = nullptr;
    JKWQPic* m_buttons = nullptr;
    ItemColumn* m_items = nullptr;
    int m_count = 0;
    // sys.ini and sys1.ini as this window first read them.
    IniFiles m_ini;
};

}  // namespace media
