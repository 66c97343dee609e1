/*
 * Tests the parts of a skinned window: dragging it by its background or by handle children,
 * buttons that swap pictures, the loading of skin pictures, font substitution, the hand cursor and
 * the about box. Mouse input is sent straight to the widgets as events, and fakes stand in for the
 * picture source and the message dialogs, so that loads and messages can be counted. A picture
 * that cannot be read must end in a message followed by a ProgramEnded exception. The font tests
 * change tables that belong to the whole process.
 */
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/Fonts.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/WindowDrag.h"
#include "platform/aboutfrm.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::DragVariant;

TEST(WindowDragTest, WhichPressesStartADrag)
{
    struct Case {
        const char* name;
        DragVariant variant;
        Qt::MouseButton button;
        int y;
        bool drags;
    };
    // Inner height 200: the top tenth is rows 0 to 19.
    const Case cases[] = {
        {"background, left button low down", DragVariant::Background, Qt::LeftButton, 150, true},
        {"background, right button", DragVariant::Background, Qt::RightButton, 5, false},
        {"top tenth, right button at the top", DragVariant::TopTenth, Qt::RightButton, 5, true},
        {"top tenth, last row of the tenth", DragVariant::TopTenth, Qt::LeftButton, 19, true},
        {"top tenth, first row below it", DragVariant::TopTenth, Qt::LeftButton, 20, false},
        {"both, right button low down", DragVariant::Both, Qt::RightButton, 150, false},
        {"both, right button at the top", DragVariant::Both, Qt::RightButton, 10, true},
        {"both, left button low down", DragVariant::Both, Qt::LeftButton, 150, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::dragStarts(c.variant, c.button, QPoint(50, c.y), 200), c.drags);
    }
}

// Delivers the event at once to exactly this widget, without looking for a child under the point.
// A press sent to the form at a place covered by a label therefore still reaches the form. The
// held buttons are the state after the event, so a release of the only button passes NoButton.
void sendMouse(QWidget& w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(local), QPointF(w.mapToGlobal(local)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

TEST(WindowDragTest, MovesByHandWhenTheSystemCannotMoveIt)
{
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.setGeometry(100, 100, 300, 200);
    auto* control = new QLabel(QStringLiteral("x"), &form);
    control->setGeometry(0, 0, 40, 40);
    form.show();
    platform::WindowDrag drag(&form, DragVariant::Background);

    // The right button does not move a background-dragged form.
    sendMouse(form, QEvent::MouseButtonPress, {150, 100}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(drag.isMovingByHand());
    sendMouse(form, QEvent::MouseButtonRelease, {150, 100}, Qt::RightButton, Qt::NoButton);

    sendMouse(form, QEvent::MouseButtonPress, {150, 100}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(drag.isMovingByHand());  // the offscreen platform has no window manager
    // The press was at global (250, 200) and this move is at (290, 225), so the form must go from
    // (100, 100) by 40 and 25 to (140, 125). The local point stays that of the press, so it is the
    // global one that tells the distance.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 100), QPointF(100 + 150 + 40, 100 + 100 + 25),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &move);
    EXPECT_EQ(form.pos(), QPoint(140, 125));
    sendMouse(form, QEvent::MouseButtonRelease, {150, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(drag.isMovingByHand());

    // A press on a control is not a press on the background.
    sendMouse(form, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // The point (10, 10) lies inside the label's 40 by 40 square. The press was sent to the form
    // itself, so the drag has to tell from the position that a child covers it.
    EXPECT_FALSE(drag.isMovingByHand());
}

TEST(WindowDragTest, AHandleChildDragsWithAnyButtonAnywhere)
{
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.setGeometry(100, 100, 600, 450);
    auto* caption = new QLabel(QStringLiteral("caption"), &form);
    caption->setGeometry(264, 2, 100, 40);
    auto* lower = new QLabel(QStringLiteral("other"), &form);
    lower->setGeometry(0, 2, 40, 40);
    form.show();
    platform::WindowDrag drag(&form, DragVariant::TopTenth);
    drag.addHandle(caption);

    // Another control in the top tenth is not background and no handle.
    sendMouse(*lower, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(drag.isMovingByHand());
    sendMouse(*lower, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);

    // The right button would drag the background in the top tenth too, but the press lands on a
    // child, and without addHandle it would be turned down like the one on the other label.
    sendMouse(*caption, QEvent::MouseButtonPress, {90, 35}, Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(drag.isMovingByHand());
    // The press was at global (454, 137), which is the form's 100, 100 plus the caption's 264, 2
    // plus the local 90, 35. The move goes 10 right and 20 down, so the form ends at (110, 120).
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 35), QPointF(100 + 264 + 90 + 10, 100 + 2 + 35 + 20),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caption, &move);
    EXPECT_EQ(form.pos(), QPoint(110, 120));
    sendMouse(*caption, QEvent::MouseButtonRelease, {90, 35}, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(drag.isMovingByHand());

    // The background drags only in its top tenth (inner height 450: rows 0 to 44).
    sendMouse(form, QEvent::MouseButtonPress, {500, 45}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(drag.isMovingByHand());
    sendMouse(form, QEvent::MouseButtonRelease, {500, 45}, Qt::LeftButton, Qt::NoButton);
    // Row 44 is the last of the 45 rows in the tenth, one above the row refused just before, and
    // the middle button serves as well as the others there.
    sendMouse(form, QEvent::MouseButtonPress, {500, 44}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(drag.isMovingByHand());
    sendMouse(form, QEvent::MouseButtonRelease, {500, 44}, Qt::MiddleButton, Qt::NoButton);

    // A handle that is gone is forgotten.
    delete caption;
    // The drag was given the caption as a handle, so this press shows that it no longer touches
    // the deleted label. Row 300 is far below the top tenth, so no drag may start either.
    sendMouse(form, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(drag.isMovingByHand());
}

TEST(PictureButtonTest, PressedPictureWhileDownThenNormalThenClick)
{
    fakes::FakeSkinPictures pictures;
    // The button takes the size of the picture it shows, so the fake is told the sizes first;
    // setPicture then makes the button 126 by 40.
    pictures.sizes.insert(QStringLiteral("res\\img\\uu1.bmp"), QSize(126, 40));
    pictures.sizes.insert(QStringLiteral("res\\img\\uu2.bmp"), QSize(126, 40));
    QWidget form;
    platform::PictureButton button(pictures, &form);
    button.setPictures(QStringLiteral("res\\img\\uu1.bmp"), QStringLiteral("res\\img\\uu2.bmp"));
    button.setPicture(button.normalPicture());
    EXPECT_EQ(button.size(), QSize(126, 40));
    QSignalSpy clicks(&button, &platform::PictureButton::clicked);
    // Forgets the load made by the first setPicture, so the count further down covers only the two
    // clicks: a press and a release with each of two buttons, one load each, makes 4.
    pictures.loads.clear();

    // Any button swaps the pictures; only the left one clicks.
    QTest::mousePress(&button, Qt::RightButton);
    EXPECT_EQ(button.picture(), QStringLiteral("res\\img\\uu2.bmp"));
    QTest::mouseRelease(&button, Qt::RightButton);
    EXPECT_EQ(button.picture(), QStringLiteral("res\\img\\uu1.bmp"));
    EXPECT_EQ(clicks.count(), 0);

    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // Every change reads the file again.
    EXPECT_EQ(pictures.loads.size(), 4);

    // Released outside: pictures swap back, no click.
    QTest::mousePress(&button, Qt::LeftButton);
    // The point (300, 300) is outside the 126 by 40 button, but the release is still delivered to
    // the button, which has to compare the position itself before it reports a click.
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(button.picture(), QStringLiteral("res\\img\\uu1.bmp"));
    EXPECT_EQ(clicks.count(), 1);

    // A disabled button ignores the mouse.
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureButtonTest, HoverPictureWhileTheMouseMovesOverIt)
{
    fakes::FakeSkinPictures pictures;
    QWidget form;
    platform::PictureButton button(pictures, &form);
    button.setPictures(QStringLiteral("Image\\A1.jpg"), QStringLiteral("Image\\A3.jpg"));
    button.setHoverPicture(QStringLiteral("Image\\A2.jpg"));
    button.setPicture(button.normalPicture());
    // Qt sends moves without a held button only to widgets that track the mouse, so a button with
    // a hover picture needs tracking. The button without one, further down, leaves it off.
    EXPECT_TRUE(button.hasMouseTracking());
    QSignalSpy moves(&button, &platform::PictureButton::mouseMoved);

    sendMouse(button, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A2.jpg"));
    // Further moves do not read the picture again.
    pictures.loads.clear();
    sendMouse(button, QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(pictures.loads.isEmpty());
    // The signal comes with each move, also with the second one, which left the picture as it was.
    EXPECT_EQ(moves.count(), 2);

    // Down shows the pressed picture, also while the mouse moves with the button held; up the normal one.
    sendMouse(button, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A3.jpg"));
    // The move would bring up the hover picture if no button were held. Here the pressed picture
    // has to win, or the button would look released while it is still down.
    sendMouse(button, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A3.jpg"));
    sendMouse(button, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A1.jpg"));

    // The hover picture stays until the window restores the normal one.
    sendMouse(button, QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A2.jpg"));
    button.restoreNormalPicture();
    EXPECT_EQ(button.picture(), QStringLiteral("Image\\A1.jpg"));

    // Without a hover picture a move changes nothing and is left to the form.
    platform::PictureButton plain(pictures, &form);
    plain.setPictures(QStringLiteral("res\\p1.bmp"), QStringLiteral("res\\p2.bmp"));
    plain.setPicture(plain.normalPicture());
    EXPECT_FALSE(plain.hasMouseTracking());
    // This button does not track the mouse, so the move is sent with the left button held, as such
    // a widget would get it from Qt.
    QMouseEvent held(QEvent::MouseMove, QPointF(1, 1), QPointF(plain.mapToGlobal(QPoint(1, 1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &held);
    // A mouse event starts out accepted, and Qt hands an ignored one on to the parent. Ending up
    // ignored means that the button let it pass and that the bare form did not take it either.
    EXPECT_FALSE(held.isAccepted());
    EXPECT_EQ(plain.picture(), QStringLiteral("res\\p1.bmp"));
}

TEST(PictureButtonTest, FixedSizeKeepsItsSize)
{
    fakes::FakeSkinPictures pictures;
    platform::PictureButton label(pictures);
    // The size is set before the picture. Without it the button would take its size from the
    // picture, as the 126 by 40 button does.
    label.setFixedPictureSize(QSize(123, 39));
    label.setPicture(QStringLiteral("res\\img\\jxzt1.bmp"));
    EXPECT_EQ(label.size(), QSize(123, 39));
}

TEST(SkinPicturesTest, ReadsEachTimeAndStopsOnAMissingFileNamingIt)
{
    QTemporaryDir dir;
    QImage(3, 2, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("A1.bmp")), "BMP");
    fakes::FakeDialogs dialogs;
    // The function given here turns a skin name into a path: it changes backslashes to slashes and
    // puts the name below the temporary directory.
    platform::FileSkinPictures pictures(
        [&](const QString& p) { return dir.filePath(QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'))); },
        dialogs);
    EXPECT_EQ(pictures.image(QStringLiteral("A1.bmp")).size(), QSize(3, 2));
    // Overwrites the same name with a picture of another size. A picture kept from the first read
    // would still be 3 by 2.
    QImage(5, 4, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("A1.bmp")), "BMP");
    EXPECT_EQ(pictures.image(QStringLiteral("A1.bmp")).size(), QSize(5, 4));
    EXPECT_TRUE(dialogs.messages.empty());

    // With the guard in place the end of the program arrives as an exception the test can catch.
    // It stays until the end of the test and so covers both throws.
    fakes::EndProgramGuard guard;
    EXPECT_THROW(pictures.image(QStringLiteral("res\\img\\F2.bmp")), platform::ProgramEnded);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message has to hold the name as it was asked for, with backslashes; the path made from
    // it has slashes and would not match.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("res\\img\\F2.bmp")));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));

    // Each program gives its own caption.
    platform::FileSkinPictures quillexPictures([](const QString& p) { return p; }, dialogs,
                                               QStringLiteral("VORN模拟考试软件"));
    // Both sources report to the same fake dialogs, so this message is the second in the list.
    EXPECT_THROW(quillexPictures.image(QStringLiteral("Image\\MainMin1.jpg")), platform::ProgramEnded);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("VORN模拟考试软件"));
}

TEST(SkinPicturesTest, TheFormatFollowsTheContentNotTheName)
{
    // Skins ship .JPG files that are bitmaps and the like; a pixmap file
    // stands for a format the quick look at the first bytes does not know.
    QTemporaryDir dir;
    QImage red(7, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Encodes the red picture in memory with the format given by name. There is no file name here
    // that could influence the choice.
    const auto saved = [&](const char* format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, format);
        return buffer.data();
    };
    // Qt writes no GIF: a 7 x 5 red one.
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x07, 0x00, 0x05, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
        0x07, 0x00, 0x05, 0x00, 0x00, 0x02, 0x05, 0x84, 0x8f, 0xa9, 0xbb, 0x05, 0x00, 0x3b};
    // Most of the names contradict their content, so a reader that trusted the ending would choose
    // the wrong format. The GIF bytes are passed with their size because they contain zeros, at
    // which a plain C string would end.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"bitmap.JPG", saved("BMP")},
        {"photo.bmp", saved("JPEG")},
        {"anim.bmp", QByteArray(reinterpret_cast<const char*>(gif), sizeof gif)},
        {"plain.gif", saved("PNG")},
        {"pixmap.bmp", saved("PPM")},
    };
    fakes::FakeDialogs dialogs;
    platform::FileSkinPictures pictures([&](const QString& p) { return dir.filePath(p); }, dialogs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // QFile may still hold the written bytes in its buffer; closing it makes sure the picture
        // source reads the whole content.
        file.close();
        const QImage read = pictures.image(name);
        EXPECT_EQ(read.size(), QSize(7, 5));
        // The point (3, 2) is the middle of the 7 by 5 picture. A lower bound is enough to show
        // that the pixel data was decoded, not just the size.
        EXPECT_GE(QColor(read.pixel(3, 2)).red(), 250);  // JPEG is lossy
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // Neither a known start nor any format that reads it: stopped, named.
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The text begins with BM, as a bitmap file does, so a fitting start alone must not make it
    // pass as a picture.
    junk.write("BM not a bitmap at all");
    junk.close();
    fakes::EndProgramGuard guard;
    EXPECT_THROW(pictures.image(QStringLiteral("junk.bmp")), platform::ProgramEnded);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("junk.bmp")));
}

TEST(FontsTest, TheWindowsFacesMapToInstalledFaces)
{
    platform::installFontSubstitutions();
    const struct {
        const char16_t* face;
        const char16_t* installed;
    } cases[] = {
        {u"宋体", u"Noto Serif CJK SC"},    {u"黑体", u"Noto Sans CJK SC"},
        {u"楷体_GB2312", u"AR PL UKai CN"}, {u"微软雅黑", u"Noto Sans CJK SC"},
        {u"Arial", u"Liberation Sans"},
        {u"华文行楷", u"AR PL UKai CN"},
        {u"Times New Roman", u"Liberation Serif"},
    };
    // QFont::substitute returns the family itself when no substitute is listed, so a missing entry
    // shows up as a mismatch. It only looks into the table, so this test does not need the fonts
    // to be installed.
    for (const auto& c : cases) {
        const QString face = QString::fromUtf16(c.face);
        SCOPED_TRACE(face.toStdString());
        // Qt keeps family names in lower case.
        EXPECT_EQ(QFont::substitute(face), QString::fromUtf16(c.installed).toLower());
    }
}

TEST(FontsTest, ChineseInTheLatinFacesIsDrawnInTheSongFace)
{
    // The substitution table is shared by the whole process. Each font test fills it itself and so
    // does not depend on the other having run first.
    platform::installFontSubstitutions();
    for (const char* face : {"Arial", "Times New Roman"}) {
        SCOPED_TRACE(face);
        QFont font(QString::fromLatin1(face));
        font.setPointSizeF(10.5);
        // QRawFont::fromFont picks the face that serves the given writing system, so one QFont can
        // give a Latin face here and a Chinese one below. Unlike the table test, this one needs
        // the fonts to be installed.
        EXPECT_TRUE(QRawFont::fromFont(font, QFontDatabase::Latin)
                        .familyName()
                        .startsWith(QStringLiteral("Liberation"), Qt::CaseInsensitive));
        EXPECT_EQ(QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese).familyName(),
                  QStringLiteral("Noto Serif CJK SC"));
    }
}

TEST(HandCursorTest, HotSpotAtTheFingertip)
{
    const QCursor cursor = platform::handCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(6, 0));
    const QImage image = platform::handCursorPixmap().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0);     // outside the hand
    // The point lies in the column of the hot spot, five rows below it. qRgb has full alpha, so
    // the comparison also shows that the pixel is opaque.
    EXPECT_EQ(image.pixel(6, 5), qRgb(255, 255, 255));  // inside the finger
}

TEST(aboutfrmTest, VersionAndCloseUnloads)
{
    QWidget owner;
    owner.setGeometry(200, 200, 800, 600);
    // The form deletes itself after it is closed. The QPointer becomes null at that moment, which
    // a plain pointer could not show.
    QPointer<platform::aboutfrm> about = new platform::aboutfrm(&owner);
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    auto* label = about->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("4.0"));
    EXPECT_EQ(about->frameGeometry().center(), owner.frameGeometry().center());
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // The deletion is only posted by the click, and no event loop runs in the test, so the
    // deferred delete has to be sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

}  // namespace
