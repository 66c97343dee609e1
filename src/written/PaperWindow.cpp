/*
 * Supplies the building blocks for the paper windows: buttons, reading boxes, score labels, answer
 * card controls and their colours. Positions come in as twips and are converted to pixels on the
 * way to Qt. New widgets belong to the parent passed in, so the returned pointers are not for the
 * caller to delete. The card functions at the end turn a chosen letter and a NumberLook into label
 * colours and fonts.
 */
#include "written/PaperWindow.h"

#include "platform/GuardedRichTextBox.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WheelWindowProc.h"
#include "written/CardLayout.h"

#include <QFont>
#include <QGraphicsColorizeEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <QWidget>

#include <algorithm>

namespace written {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const char* const kLetterNames[] = {"LabelA", "LabelB", "LabelC", "LabelD"};

}  // namespace

QString img(const char* name)
{
    // Read as UTF-8 because picture names can be Chinese, as in "选题确定.bmp".
    return QStringLiteral("res\\img\\") + QString::fromUtf8(name);
}

QFont face(const char* family, double points)
{
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    return f;
}

QString indexed(const char* name, int index)
{
    // Gives names in the form "LabelA(3)".
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

QRect px(const QRect& twips)
{
    // Passes width and height, not right(), which in a QRect is one less than left plus width.
    return platform::twipsRect(twips.left(), twips.top(), twips.width(), twips.height());
}

QPoint px(const QPoint& twips)
{
    return QPoint(platform::twipsToPixels(twips.x()), platform::twipsToPixels(twips.y()));
}

void setTextColour(QWidget* w, const QColor& colour)
{
    // QLabel draws its text with the WindowText role and text boxes use Text, so setting both
    // serves either kind of widget.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without this a child widget does not paint its Window colour.
    w->setAutoFillBackground(true);
}

// Does not follow the button by itself: call it again after each change of the enabled state.
// Setting a new effect or nullptr makes Qt delete the one before.
void greyWhileDisabled(platform::PictureButton* button)
{
    if (button->isEnabled()) {
        button->setGraphicsEffect(nullptr);
        return;
    }
    auto* grey = new QGraphicsColorizeEffect(button);
    grey->setColor(QColor(128, 128, 128));
    grey->setStrength(1.0);
    button->setGraphicsEffect(grey);
}

platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent,
                                          const QString& name, QPoint twips, const QString& normal,
                                          const QString& pressed)
{
    auto* button = new platform::PictureButton(pictures, parent);
    button->setObjectName(name);
    button->setPictures(normal, pressed);
    button->setPicture(normal);
    button->move(px(twips));
    button->setCursor(platform::handCursor());
    return button;
}

platform::PictureButton* addPictureButton(platform::SkinPictures& pictures, QWidget* parent, const char* name,
                                          QPoint twips, const QString& normal, const QString& pressed)
{
    return addPictureButton(pictures, parent, QString::fromLatin1(name), twips, normal, pressed);
}

void shapeWindow(QWidget& form, platform::SkinPictures& pictures, int widthTwips, int heightTwips,
                 const QString& outline)
{
    // The size has to be set before the centring at the end, which subtracts the middle of
    // form.rect() from the middle of the screen.
    form.setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
    quint8 key = 1;
    platform::ShapeFormFromPicture(form, pictures.image(outline), key);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->geometry().center() - form.rect().center());
}

platform::GuardedRichTextBox* addReadingBox(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* box = new platform::GuardedRichTextBox(parent);
    box->setObjectName(name);
    box->setGeometry(px(twips));
    box->setReadOnly(true);
    // setReadOnly() changes the interaction flags itself, so this has to follow it. Text can then
    // be selected by mouse and keyboard but not edited.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAcceptRichText(false);
    return box;
}

ScoreLabels addScoreLabels(QWidget* parent, QPoint captionTwips, const QRect& scoreTwips)
{
    ScoreLabels labels;
    labels.caption = new QLabel(QStringLiteral("分数："), parent);
    labels.caption->setObjectName(QStringLiteral("Label6"));
    labels.caption->move(px(captionTwips));
    labels.score = new QLabel(parent);
    labels.score->setObjectName(QStringLiteral("fenshu"));
    labels.score->setGeometry(px(scoreTwips));
    for (QLabel* l : {labels.caption, labels.score}) {
        l->setFont(face("黑体", 12));
        setTextColour(l, kRed);
        // Both labels stay hidden until ScoreLabels::show() is called with the points.
        l->hide();
    }
    // Done after the font is set, since the size is measured from it.
    labels.caption->adjustSize();
    return labels;
}

void ScoreLabels::show(int points) const
{
    score->setText(QString::number(points));
    caption->show();
    score->show();
}

void showMark(QTreeWidgetItem* row, int column, bool right)
{
    row->setText(column, right ? QStringLiteral("V") : QStringLiteral("X"));
    row->setForeground(column, right ? kBlue : kRed);
}

// Item 0 is built too, but hidden. Its position is taken from item 1, so that CardLayout is not
// asked for an item below 1.
ChoiceControls addChoiceControls(QWidget* card, int i, QObject* letterClicks)
{
    ChoiceControls controls;
    controls.number = new QLabel(QString::number(i), card);
    controls.number->setObjectName(indexed("ChoiceIDLable", i));
    controls.number->setGeometry(px(CardLayout::choiceNumber(std::max(1, i))));
    controls.number->setVisible(i > 0);
    for (int l = 0; l < 4; ++l) {
        auto* letter = new QLabel(u'[' + QString(QChar(u'A' + l)) + u']', card);
        letter->setObjectName(indexed(kLetterNames[l], i));
        setTextColour(letter, kRed);
        QPalette pal = letter->palette();
        // A starting background only; showChosenLetter() replaces it with black or white.
        pal.setColor(QPalette::Window, pal.color(QPalette::HighlightedText));
        letter->setPalette(pal);
        letter->setAutoFillBackground(true);
        // Four letters stand 190 twips apart: each is cut to that height in a
        // face small enough to fit it, so none covers the next.
        QFont small = letter->font();
        small.setPixelSize(11);
        letter->setFont(small);
        letter->setAlignment(Qt::AlignCenter);
        // Takes the width from the text in the small font, so it must follow setFont(); the next
        // line then overrides the height alone.
        letter->adjustSize();
        letter->setFixedHeight(platform::twipsToPixels(190) + 1);
        letter->move(px(CardLayout::letter(std::max(1, i), l)));
        letter->setVisible(i > 0);
        // QLabel has no click signal, so letterClicks gets the mouse events through its event
        // filter.
        letter->installEventFilter(letterClicks);
        controls.letters[size_t(l)] = letter;
    }
    return controls;
}

QScrollBar* addCardScrollBar(QWidget* frame, int leftTwips, int maximum, QObject* owner)
{
    auto* bar = new QScrollBar(Qt::Vertical, frame);
    bar->setObjectName(QStringLiteral("VScroll1"));
    bar->setGeometry(platform::twipsRect(leftTwips, 0, 245, 7275));
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    // A click in the trough moves one position, the same as a click on an arrow.
    bar->setPageStep(1);
    // The bar must be able to take the focus, because cardScrollBarEvent() ties the wheel handling
    // to FocusIn and FocusOut.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->installEventFilter(owner);
    // Puts the bar above the siblings that exist now; widgets added to the frame later would lie
    // over it.
    bar->raise();
    return bar;
}

// The wheel procedure is installed on the form only while the bar has the focus. The result is
// true for wheel events alone; returned from an event filter, it keeps the bar from also scrolling
// by itself.
bool cardScrollBarEvent(QEvent::Type type, platform::WheelWindowProc& wheel, QWidget* form)
{
    if (type == QEvent::FocusIn)
        wheel.install(form);
    else if (type == QEvent::FocusOut)
        wheel.remove();
    return type == QEvent::Wheel;
}

void showChosenLetter(const std::array<QLabel*, 4>& letters, int chosen)
{
    for (int l = 0; l < 4; ++l) {
        QLabel* label = letters[size_t(l)];
        QPalette pal = label->palette();
        // A chosen value of -1, which PaperModel::chosenLetter() gives for an unanswered item,
        // matches no letter and leaves all four white. The red text colour is not touched.
        pal.setColor(QPalette::Window, l == chosen ? QColor(0, 0, 0) : QColor(255, 255, 255));
        label->setPalette(pal);
    }
}

void applyLook(QLabel* label, NumberLook look)
{
    // Starts from the label's own font to keep its face and size. Bold and italic are written in
    // both directions, so leaving Answered clears them.
    QFont f = label->font();
    f.setBold(look == NumberLook::Answered);
    f.setItalic(look == NumberLook::Answered);
    label->setFont(f);
    setTextColour(label, look == NumberLook::Answered  ? kBlue
                         : look == NumberLook::Flagged ? kGreen
                                                       : Qt::black);
}

}  // namespace written
