#pragma once

#include "written/PaperModel.h"

#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class QColor;
class QFont;
class QLabel;
class QObject;
class QScrollBar;
class QTreeWidgetItem;
class QWidget;

namespace platform {
class GuardedRichTextBox;
class PictureButton;
class SkinPictures;
class WheelWindowProc;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace written {

// What the paper's windows, its pickers and the error book's windows are made with.
struct WindowDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::SkinPictures& pictures;
};

// "res\img\" + name.
QString img(const char* name);
QFont face(const char* family, double points);
// "name(index)", member `index` of a control array.
QString indexed(const char* name, int index);

// A place on a window laid out in twips, in pixels.
QRect px(const QRect& twips);
QPoint px(const QPoint& twips);

void setTextColour(QWidget* w, const QColor& colour);
void setBackground(QWidget* w, const QColor& colour);
// A disabled picture button that has no grey picture of its own shows its picture greyed.
void greyWhileDisabled(platform::PictureButton* button);

// A picture button at a place in twips, with its normal and pressed pictures.
platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent,
                                          const QString& name, QPoint twips, const QString& normal,
                                          const QString& pressed);
platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent, const char* name,
                                          QPoint twips, const QString& normal, const QString& pressed);

// A borderless window of that size in twips, cut to `outline`, centred on the screen.
void shapeWindow(QWidget& form, platform::SkinPictures& pictures, int widthTwips, int heightTwips,
                 const QString& outline);

// A read-only box of plain text at a place in twips, its text selectable by
// mouse and keyboard.
platform::GuardedRichTextBox* addReadingBox(QWidget* parent, const QString& name, const QRect& twips);

// "分数：" (Label6) and the score beside it (fenshu) in red 黑体, hidden
// until a paper is marked.
struct ScoreLabels {
    QLabel* caption = nullptr;
    QLabel* score = nullptr;
    void show(int points) const;
};
ScoreLabels addScoreLabels(QWidget* parent, QPoint captionTwips, const QRect& scoreTwips);

// A result row's mark in `column`: "V" in blue when right, "X" in red when not.
void showMark(QTreeWidgetItem* row, int column, bool right);

// The number of choice item i on an answer card and its letters [A] to [D],
// at the card's grid; item 0 is the design's hidden copy standing where item
// 1 does. `letterClicks` filters the letters' events.
struct ChoiceControls {
    QLabel* number = nullptr;
    std::array<QLabel*, 4> letters{};
};
ChoiceControls addChoiceControls(QWidget* card, int i, QObject* letterClicks);
// The answer card's scroll bar VScroll1 at `leftTwips` in the card's frame,
// 0 to `maximum` a step at a time; `owner` filters its events.
QScrollBar* addCardScrollBar(QWidget* frame, int leftTwips, int maximum, QObject* owner);
// An event of the card's scroll bar: while the bar has the focus the form's
// wheel hook is installed. True when the event is to be dropped: the wheel
// moves the card through the hook's Page Up and Page Down only.
bool cardScrollBarEvent(QEvent::Type type, platform::WheelWindowProc& wheel, QWidget* form);
// Letter `chosen` (0 to 3) dark, the others white; -1 leaves all white.
void showChosenLetter(const std::array<QLabel*, 4>& letters, int chosen);
// An item number as plain, answered (bold italic blue) or flagged (green).
void applyLook(QLabel* label, NumberLook look);

}  // namespace written
