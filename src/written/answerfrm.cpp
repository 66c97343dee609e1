/*
 * Shows the answers and analyses of one set as plain text in a read-only box on a picture
 * background. The constructor does all the work: it builds the controls, settles which set is
 * meant, reads the text through the store and puts it in the box once. Nothing reloads it
 * afterwards, so another set needs a new window. The back button unloads the window and shows the
 * paper again.
 */
#include "written/answerfrm.h"

#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "state/PenItems.h"
#include "written/AnswerText.h"
#include "written/PaperWindow.h"
#include "written/choicefrm.h"

#include <QLabel>
#include <QPainter>

namespace written {

answerfrm::answerfrm(AnswerFormDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(QStringLiteral("answerfrm"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    shapeWindow(*this, m_deps.pictures, 12015, 9015, img("背景.bmp"));
    m_background = m_deps.pictures.picture(img("答题解析(背景).gif"));
    new platform::WindowDrag(this, platform::DragVariant::Background);

    m_da = addReadingBox(this, QStringLiteral("DA"), QRect(360, 720, 11310, 7365));
    m_da->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Made after the reading box and at the same corner, so it lies over the box's top 415 twips.
    // It is 255 twips narrower than the box (11055 against 11310), which keeps the box's right
    // edge with the scroll bar uncovered.
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setGeometry(platform::twipsRect(360, 720, 11055, 415));
    band->setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("参考答案及解析"), band);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(face("宋体", 12));
    title->adjustSize();
    // This face's line is taller than the band leaves below the title's
    // top; cut to that room and centred in it, the glyphs stay above the
    // band's foot.
    title->setGeometry(platform::twipsToPixels(4440), platform::twipsToPixels(120), title->width(),
                       band->height() - platform::twipsToPixels(120));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* fh = addPictureButton(m_deps.pictures, this, "FH", {10440, 8160}, img("返回1-2(笔试解析).bmp"),
                                img("返回2-2(笔试解析).bmp"));
    connect(fh, &platform::PictureButton::clicked, this, &answerfrm::back);

    // The set of the open paper, which keeps its own whatever TopicID says now.
    state::GerneralModule& gm = m_deps.module;
    qint32 th = gm.TopicID;
    // The cast gives null when no paper is loaded, and th then stays at TopicID.
    if (auto* paper = dynamic_cast<choicefrm*>(m_deps.windows.loaded(QStringLiteral("choicefrm"))))
        th = paper->topicId();
    // The text for empty lists stands whenever there is no connection, no store for the subject,
    // or the reading fails; of these, a failed reading alone also brings up a message.
    QString text = answersText({}, {});
    if (gm.DbConnection) {
        if (auto store = state::PenPaperStore::forSubject(*gm.DbConnection, gm.SubjectCode)) {
            auto read = readAnswersText(store.value(), th);
            if (read)
                text = read.value();
            else
                gm.dialogs().message(QStringLiteral("读取答案失败：") + read.error().message,
                                     QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Exclamation);
        }
    }
    m_da->setPlainText(text);
    platform::showFromStart(m_da);
}

QString answerfrm::text() const
{
    return m_da->toPlainText();
}

void answerfrm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void answerfrm::back()
{
    m_deps.windows.unload(objectName());
    m_deps.windows.show(QStringLiteral("choicefrm"));
}

}  // namespace written
