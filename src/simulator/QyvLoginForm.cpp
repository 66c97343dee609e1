/*
 * Runs the candidate's login page. The decisions are made by the QyvLogin object m_login: the two
 * button handlers pass it the presses and turn its results into label texts, button faces or a
 * change of window. Both buttons wear different faces before and after the number is confirmed, so
 * showFaces has to follow each change of that state. Leaving the page always goes through the
 * window registry, either on to the notice page or back to the start form.
 */
#include "simulator/QyvLoginForm.h"

#include "platform/PictureButton.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace simulator {

namespace {

QFont face(const QString& family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

QLabel* addLabel(QWidget* parent, const QString& name, QRect rect, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A label does not track the mouse by itself; with tracking on, moves over it travel on to the
    // form, whose mouseMoveEvent resets the button faces.
    label->setMouseTracking(true);
    return label;
}

}  // namespace

QyvLoginForm::QyvLoginForm(QyvServices services, QWidget* parent)
    : platform::PictureWindow(services.pictures, QStringLiteral("QyvLoginForm"), quillexCaption(), {639, 454},
                              backgroundPicture(), parent),
      m_services(services), m_login(services.gm.dialogs(), services.gm.TicketNumber)
{
    const QString roman = QStringLiteral("Times New Roman");
    m_ticketBox = new QLineEdit(this);
    m_ticketBox->setObjectName(QStringLiteral("ZKZHTxt"));
    m_ticketBox->setGeometry(304, 136, 241, 33);
    // The limit also holds for text set by the program, so a longer pre-filled number would be cut
    // to 16 characters.
    m_ticketBox->setMaxLength(16);
    m_ticketBox->setFont(face(roman, 15.75));
    m_ticketBox->setFrame(false);
    m_ticketBox->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: black; border: none; }"));
    m_nameLab = addLabel(this, QStringLiteral("NameLab"), {304, 208, 249, 33},
                         face(QStringLiteral("楷体_GB2312"), 15.75));
    m_shfLab = addLabel(this, QStringLiteral("SHFLab"), {304, 272, 249, 33}, face(roman, 15.75));

    m_verify = addPictureButton(QStringLiteral("KHYZButton"), {304, 368, 112, 38});
    m_quit = addPictureButton(QStringLiteral("QuitButton"), {464, 368, 112, 38});
    for (platform::PictureButton* b : {m_verify, m_quit}) {
        // No pressed faces: a release shows the normal face again.
        connect(b, &platform::PictureButton::mouseReleased, b,
                &platform::PictureButton::restoreNormalPicture);
    }
    connect(m_verify, &platform::PictureButton::clicked, this, &QyvLoginForm::KHYZButton_Click);
    connect(m_quit, &platform::PictureButton::clicked, this, &QyvLoginForm::QuitButton_Click);
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);

    // Load: the unconfirmed faces and the ticket box pre-filled.
    showFaces();
    m_ticketBox->setText(m_services.gm.TicketNumber);
}

// Picks the faces from m_login.confirmed(). Once confirmed, the first button shows
// Image\StartSign1.jpg and, under the pointer, Image\StartSign2.jpg; before that it shows the
// TestOperFormLogon_1F_ pair. Both buttons must exist when this runs.
void QyvLoginForm::showFaces()
{
    const bool confirmed = m_login.confirmed();
    const QString verify = confirmed ? QStringLiteral("StartSign") : QStringLiteral("TestOperFormLogon_1F_");
    const QString quit = confirmed ? QStringLiteral("ReExamId") : QStringLiteral("TestOperFormLogon_2F_");
    const auto set = [](platform::PictureButton* b, const QString& stem) {
        b->setPictures(QStringLiteral("Image\\") + stem + QStringLiteral("1.jpg"), QString());
        b->setHoverPicture(QStringLiteral("Image\\") + stem + QStringLiteral("2.jpg"));
        b->setPicture(b->normalPicture());
    };
    set(m_verify, verify);
    set(m_quit, quit);
}

// Clears the ticket number too; the pre-filled one does not come back, so the candidate types it
// again.
void QyvLoginForm::emptyBoxes()
{
    m_nameLab->clear();
    m_shfLab->clear();
    m_ticketBox->clear();
}

void QyvLoginForm::showEvent(QShowEvent* event)
{
    // Becoming active from another window of the program starts unconfirmed;
    // a message box of the page itself does not count.
    if (!event->spontaneous() && m_login.confirmed()) {
        // Spontaneous show events come from the window system, for instance when a minimised
        // window is restored, and leave a confirmed login as it is.
        m_login.activate();
        showFaces();
    }
    platform::PictureWindow::showEvent(event);
}

// One button does two jobs: it confirms the number, and it opens the notice page. Which of them a
// press means is decided by m_login, and results not named below leave the page as it is.
void QyvLoginForm::KHYZButton_Click()
{
    switch (m_login.pressVerify(m_ticketBox->text())) {
    // The faces need no update here, since the login is still unconfirmed.
    case QyvLogin::Result::NotConfirmed:
        emptyBoxes();
        break;
    case QyvLogin::Result::Confirmed:
        m_nameLab->setText(practiceCandidateName());
        m_shfLab->setText(practiceIdentityNumber());
        showFaces();
        break;
    case QyvLogin::Result::OpenNotice:
        m_services.windows.show(QStringLiteral("QyvNoticeForm"));
        m_services.windows.unload(objectName());
        break;
    default:
        break;
    }
}

// Either leaves for the start form or stays on the page, as m_login decides. When it stays, the
// boxes are emptied and the faces are chosen again from the login's state.
void QyvLoginForm::QuitButton_Click()
{
    if (m_login.pressQuit() == QyvLogin::Result::BackToStart) {
        m_services.windows.unload(objectName());
        m_services.windows.show(QStringLiteral("QyvMain"));
        return;
    }
    emptyBoxes();
    showFaces();
}

void QyvLoginForm::mouseMoveEvent(QMouseEvent* event)
{
    // While the window is being dragged the faces stay untouched; otherwise a move over the page
    // puts both back to normal.
    if (!m_drag->isMovingByHand()) {
        m_verify->restoreNormalPicture();
        m_quit->restoreNormalPicture();
    }
    QWidget::mouseMoveEvent(event);
}

void QyvLoginForm::closeEvent(QCloseEvent* event)
{
    // The start form is hidden while this page is up: a close request from
    // outside goes back to it, as the page's quit button does.
    event->ignore();
    // With the event ignored Qt does not close the window itself; the registry takes it down
    // instead.
    m_services.windows.unload(objectName());
    m_services.windows.show(QStringLiteral("QyvMain"));
}

}  // namespace simulator
