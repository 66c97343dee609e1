#pragma once

#include "media/MediaWindow.h"

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace media {

class MoviePlayer;

// The lecture series (视频串讲): background music with its buttons and the
// chapter tree on the left, the introduction and the chapters' movies on the
// right.
class ShowSPZQ final : public MediaWindow {
    Q_OBJECT
public:
    explicit ShowSPZQ(MediaWindowDeps deps, QWidget* parent = nullptr);

    // Timer1: a stopped player starts the music again.
    void Timer1_Timer();
    // A click on the node with that key ("X1" the root, "C" + ZJ a chapter).
    void TreeView1_NodeClick(const QString& key);
    void TZ_Click();
    void BF_Click();
    void file_Click();

    QTreeWidget* tree() const { return m_tree; }

private:
    void setupControls();
    // Makes the two players and starts the introduction and the music, once:
    // after the window's first paint, or at an earlier first use.
    void ensurePlayers();
    MoviePlayer& movie();
    MoviePlayer& music();
    void loadTree();
    void showMusicFace();
    void setMovie(const QString& swf);

    MoviePlayer* m_movie = nullptr;
    MoviePlayer* m_music = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    QWidget* m_face = nullptr;
    QLabel* m_faceFile = nullptr;
    QLabel* m_faceState = nullptr;
    QTimer* m_timer = nullptr;
    QString m_table;
    QString m_musicFile;
    QString m_chosenFile;
};

}  // namespace media
