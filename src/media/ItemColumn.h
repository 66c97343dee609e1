#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QScrollArea>
#include <optional>
#include <vector>

class QLabel;

namespace platform {
class PictureButton;
class SkinPictures;
}  // namespace platform

namespace media {

// How one window lays out and colours its column of items.
struct ItemColumnLook {
    QRect firstPicture;         // twips: img1(0) in the window
    QRect firstLabel;           // twips: lab(0) in the window
    int labelBelowPicture = 0;  // twips from the top of img1(i) to lab(i), items from 1
    int gap = 0;                // twips between a picture's lower edge and the next one
    QColor normalText;
    QColor pressedText;
    QColor releasedText;
    // Set: moving over a label highlights the item (its Tags become "1").
    std::optional<QColor> highlightText;
    QRect area;  // pixels: the scrolling part of the window
};

// A column of items, each a picture ("res\Video\Vi1.bmp", "res\Video\Vi3.bmp"
// while pressed) with a caption label on it, built as control arrays img1 and
// lab from item 0. The column scrolls inside `area` when its items do not
// fit; scrolled to the top every item stands at its place in the window.
// Each picture is read once per column, when first shown, and every item
// shows that one copy.
class ItemColumn final : public QScrollArea {
    Q_OBJECT
public:
    ItemColumn(platform::SkinPictures& pictures, ItemColumnLook look, QWidget* window);

    // Items 1 to count - 1 after item 0.
    void setItemCount(int count);
    int count() const { return int(m_items.size()); }
    void setCaption(int index, const QString& text);
    QLabel* label(int index) const { return m_items[size_t(index)].label; }
    platform::PictureButton* picture(int index) const { return m_items[size_t(index)].picture; }
    // The Tag of lab(i) and of img1(i): "1" while highlighted.
    QString labelTag(int index) const;
    QString pictureTag(int index) const;

    // The move over the window's background: items 0 to upTo - 1 whose picture
    // has the Tag "1" return to the normal picture and text colour, Tags emptied.
    void resetHighlighted(int upTo);

    // Where item i stands in the window, in pixels, with the column at its top.
    QRect pictureRect(int index) const;
    QRect labelRect(int index) const;

Q_SIGNALS:
    void itemClicked(int index);
    void labelMoved(int index);
    void pictureMoved(int index);
    void backgroundMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        platform::PictureButton* picture = nullptr;
        QLabel* label = nullptr;
        bool labelTag = false;
        bool pictureTag = false;
    };
    struct SharedPicture {
        QString systemPath;
        QPixmap loaded;  // null until first shown
    };
    void addItem();
    void showPicture(platform::PictureButton* button, SharedPicture& picture);
    void place();
    void setTextColour(QLabel* label, const QColor& colour);
    void press(int index);
    void release(int index);
    int indexOf(QObject* control) const;

    platform::SkinPictures& m_pictures;
    ItemColumnLook m_look;
    QWidget* m_content = nullptr;
    std::vector<Item> m_items;
    SharedPicture m_normalPicture;
    SharedPicture m_pressedPicture;
};

}  // namespace media
