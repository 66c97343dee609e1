/*
 * Carries what the windows of the written test have in common: text helpers, access to the paper
 * tables, the skin and the rule for closing. A close request hides the window while ForceClose is
 * 0; otherwise it goes to the registry, whose later deletion reaches event() and runs formUnload
 * there. Derived windows plug in through refuseClose, formUnload and restorePictures.
 */
#include "simulator/written/WrittenForm.h"

#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/RichText.h"
#include "platform/SkinPictures.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "simulator/GerneralModule.h"
#include "simulator/QyvTipForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace simulator {

namespace {

QString image(const QString& file)
{
    return QStringLiteral("Image\\") + file;
}

}  // namespace

namespace written {

QFont pointFont(const QString& face, double points, bool bold)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    // Both roles are needed: labels draw with WindowText, edit widgets with Text.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Dereferences DbConnection, so the caller must have checked that there is a database.
WrittenPaperStore paperStore(GerneralModule& gm)
{
    return WrittenPaperStore(*gm.DbConnection, gm.SubjectCode);
}

int sectionCount(GerneralModule& gm, Section section)
{
    if (!gm.DbConnection)
        return 0;
    const auto n = paperStore(gm).count(section, gm.FixedPaperNumber);
    return n ? n.value() : 0;
}

void fillQuestionBox(GerneralModule& gm, Section section, QTextEdit* box)
{
    // Cleared first, so that an absent database or a failed query leaves an empty box and not the
    // former questions.
    box->clear();
    if (!gm.DbConnection)
        return;
    const auto texts = paperStore(gm).questionTexts(section, gm.FixedPaperNumber);
    if (!texts)
        return;
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& text : texts.value()) {
        // Each text is an RTF document of its own, so it is converted separately and then copied
        // in as a fragment. The block added after it makes the next question start in a new
        // paragraph.
        QTextDocument temp;
        platform::readRtf(text, temp);
        cursor.insertFragment(QTextDocumentFragment(&temp));
        cursor.insertBlock();
    }
    platform::showFromStart(box);
}

void markBarHidden(platform::WindowNavigator& windows)
{
    if (auto* bar = qobject_cast<QyvTipForm*>(windows.loaded(QStringLiteral("QyvTipForm"))))
        bar->markTestWindowHidden();
}

}  // namespace written

WrittenForm::WrittenForm(WrittenServices services, const QString& name, QSize size, const QString& skin)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("VORN模拟考试软件"));
    setFixedSize(size);
    setMouseTracking(true);
    m_skin = m_services.pictures.picture(image(skin));
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);
}

platform::PictureButton* WrittenForm::addPictureButton(const QString& name, const QString& stem, QPoint at)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->move(at);
    // The stem stands for three files: WrittenCh gives WrittenCh1.jpg and WrittenCh3.jpg here and
    // WrittenCh2.jpg as the hover picture.
    button->setPictures(image(stem + QStringLiteral("1.jpg")), image(stem + QStringLiteral("3.jpg")));
    button->setHoverPicture(image(stem + QStringLiteral("2.jpg")));
    button->setPicture(button->normalPicture());
    return button;
}

void WrittenForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_skin);
}

void WrittenForm::showEvent(QShowEvent* event)
{
    // Only the first showing centres the window, so one that was dragged and hidden comes back
    // where it was left.
    if (!m_centred) {
        m_centred = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void WrittenForm::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves arrive without a pressed button and the buttons lose their
    // hover picture once the pointer is over the bare window.
    restorePictures();
    QWidget::mouseMoveEvent(event);
}

void WrittenForm::refuseClose()
{
    hide();
    written::markBarHidden(m_services.windows);
}

void WrittenForm::closeEvent(QCloseEvent* event)
{
    if (m_services.gm.ForceClose == 0) {
        event->ignore();
        refuseClose();
        return;
    }
    event->accept();
    m_services.windows.unload(objectName());
}

bool WrittenForm::event(QEvent* event)
{
    // The registry unloads a window by deleting it later; the program's exit deletes directly.
    if (event->type() == QEvent::DeferredDelete && !m_unloaded) {
        // Set before the call, so a second deferred delete cannot repeat the unload steps. The
        // object is still whole at this point; from the base destructor the virtual call would no
        // longer reach the derived formUnload.
        m_unloaded = true;
        formUnload();
    }
    return QWidget::event(event);
}

}  // namespace simulator
