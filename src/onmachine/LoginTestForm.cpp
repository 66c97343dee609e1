/*
 * Shows the mock test's login window and moves it through the states kept by m_login. The click
 * and timer handlers hand their input to m_login and then change the widgets according to the
 * result it returns, so the rules of the login stay out of the window. A confirmed ticket replaces
 * the input box with labels, the second login brings up the password box, and after that a timer
 * hides the controls, shows the drawing texts and opens the notice window. The exit button leads
 * back to the ticket or to the menu, as m_login decides.
 */
#include "onmachine/LoginTestForm.h"

#include "onmachine/MockTestRules.h"
#include "platform/WindowNavigator.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "state/GerneralModule.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace onmachine {

namespace {

// The pointers refer to string literals, so a Faces value can be copied and kept freely.
struct Faces {
    const char16_t* normal = nullptr;
    const char16_t* pressed = nullptr;
};

Faces loginFaces(MockTestLogin::State state)
{
    switch (state) {
    case MockTestLogin::State::FirstLogin:
        return {u"res\\ksks1_1.bmp", u"res\\ksks1_3.bmp"};
    case MockTestLogin::State::SecondLogin:
        return {u"res\\MMYZ1_1.bmp", u"res\\MMYZ1_2.bmp"};
    // Every state without a pair of its own lands here, the opening ticket state included.
    default:
        return {u"res\\KHYZ1_1.bmp", u"res\\KHYZ1_2.bmp"};
    }
}

Faces exitFaces(MockTestLogin::State state)
{
    if (state == MockTestLogin::State::Ticket)
        return {u"res\\TCDR1_1.bmp", u"res\\TCDR1_2.bmp"};
    return {u"res\\CSKH1_1.bmp", u"res\\CSKH1_2.bmp"};
}

// A width of 0 means that only the position is given, and the caller must size the label with
// adjustSize() once its text is set. Positions are divided by 15 twips per pixel in whole numbers:
// {4080, 1880} becomes x = 272, y = 125.
QLabel* addLabel(QWidget* parent, const char* name, QRect twips, const QFont& font, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt reports moves only while a mouse button is down. With it, plain moves
    // over a label can reach the form's mouseMoveEvent(), which puts the button faces back.
    label->setMouseTracking(true);
    if (twips.width() > 0)
        label->setGeometry(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    else
        label->move(twips.x() / 15, twips.y() / 15);
    return label;
}

// The extra text is placed inside the QLineEdit rule, so it must consist of complete declarations
// ending in semicolons. The background goes in as a hex name; QColor(18, 55, 205) becomes #1237cd.
QLineEdit* addBox(QWidget* parent, const char* name, QRect twips, const QFont& font, const QColor& back,
                  const QString& more = {})
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setFont(font);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: palette(base); %2 }").arg(back.name(), more));
    return box;
}

}  // namespace

LoginTestForm::LoginTestForm(MockTestDeps deps, QWidget* parent)
    : MockEntryWindow(deps, QStringLiteral("LoginTestForm"), {9615, 6810}, backgroundPicture(), parent),
      m_login(deps.module, deps.random)
{
    // The widgets have to exist before the confirmed handler, the button faces and the ticket text
    // below make use of them.
    setupControls();
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);
    m_login.setConfirmedHandler([this] { showConfirmed(); });

    // Opening: the ticket state with the program's ticket in the box.
    m_login.open();
    // The faces are chosen from m_login's state, so this must follow open().
    showButtonFaces();
    // The textChanged connection is already active, so the stored ticket passes through the same
    // refusal check as typed text and is cleared if refused.
    m_ticketBox->setText(m_deps.module.TicketNumber);
}

void LoginTestForm::setupControls()
{
    const QFont caption = songTi(21.75, true);
    const QFont text = songTi(14.25, true);
    addLabel(this, "Label1", {1800, 1800, 1815, 615}, caption, QStringLiteral("准考证号"));
    addLabel(this, "Label2", {1800, 2640, 1815, 615}, caption, QStringLiteral("考生姓名"));
    addLabel(this, "Label3", {1800, 3480, 1815, 615}, caption, QStringLiteral("身份证号"));
    m_ticketBox = addBox(this, "LoginTextID", {4080, 1880, 2775, 375}, text, QColor(18, 55, 205),
                         QStringLiteral("border: none;"));
    // Lies at the same spot as the ticket box and stays hidden until showConfirmed() swaps the
    // two.
    m_ticketLabel = addLabel(this, "Label4", {4080, 1880, 0, 0}, text);
    m_ticketLabel->setVisible(false);
    m_nameLabel = addLabel(this, "Label6", {4080, 2760, 3735, 495}, text);
    m_identityLabel = addLabel(this, "Label7", {4080, 3600, 3735, 495}, text);
    m_passLabel = addLabel(this, "NewPassLabel", {480, 5420, 2775, 495}, songTi(18, true), QStringLiteral("输入密码："));
    m_passLabel->setVisible(false);
    // Character 42 is the asterisk; it takes effect through the password echo mode set below.
    m_codeBox = addBox(this, "NewTestText", {2280, 5400, 1335, 495}, font(), QColor(0, 0, 192),
                       QStringLiteral("border: 2px inset gray; lineedit-password-character: 42;"));
    m_codeBox->setEchoMode(QLineEdit::Password);
    m_codeBox->setVisible(false);
    m_loginButton = addButton("LoginTestButton", {4320, 5280, 2085, 840});
    m_exitButton = addButton("ExitTestButton", {6840, 5280, 2100, 840});
    m_statusLabel = addLabel(this, "wz", {1320, 5400, 0, 0}, songTi(21.75, true), MockTestLogin::drawingText());
    m_statusLabel->setStyleSheet(QStringLiteral("color: rgb(253, 244, 74);"));
    m_statusLabel->adjustSize();
    m_statusLabel->setVisible(false);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Ticks once a second, but runs only after LoginTestButton_Click() gets StartDrawing.
    m_timer->setInterval(1000);

    previewKeysOf(m_ticketBox);
    previewKeysOf(m_codeBox);
    connect(m_loginButton, &platform::PictureButton::clicked, this, &LoginTestForm::LoginTestButton_Click);
    connect(m_exitButton, &platform::PictureButton::clicked, this, &LoginTestForm::ExitTestButton_Click);
    connect(m_timer, &QTimer::timeout, this, &LoginTestForm::Timer1_Timer);
    // Clearing the box emits textChanged again with an empty text, so the check runs a second
    // time. It ends there, since clearing an empty box changes nothing and emits no signal.
    connect(m_ticketBox, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (m_login.refuseTicketText(typed))
            m_ticketBox->clear();
    });
}

// Derives both buttons from the current state, so call it after each state change that should be
// visible.
void LoginTestForm::showButtonFaces()
{
    const Faces login = loginFaces(m_login.state());
    const Faces exit = exitFaces(m_login.state());
    m_loginButton->setPictures(QString::fromUtf16(login.normal), QString::fromUtf16(login.pressed));
    m_loginButton->setPicture(QString::fromUtf16(login.normal));
    m_exitButton->setPictures(QString::fromUtf16(exit.normal), QString::fromUtf16(exit.pressed));
    m_exitButton->setPicture(QString::fromUtf16(exit.normal));
}

void LoginTestForm::mouseMoveEvent(QMouseEvent* event)
{
    // The faces are left alone while the window is being dragged, and during the drawing, when the
    // timer hides both buttons.
    if (!m_drag->isMovingByHand() && m_login.state() != MockTestLogin::State::Drawing)
        showButtonFaces();
    QWidget::mouseMoveEvent(event);
}

void LoginTestForm::LoginTestButton_Click()
{
    const QString typed = m_ticketBox->text();
    // Both texts are passed on every press, even while the password box is hidden; m_login's state
    // decides what the press means.
    switch (m_login.pressLogin(typed, m_codeBox->text())) {
    case MockTestLogin::Result::NotConfirmed:
        m_nameLabel->clear();
        m_identityLabel->clear();
        m_ticketBox->clear();
        break;
    case MockTestLogin::Result::FirstLogin:
        showButtonFaces();
        break;
    case MockTestLogin::Result::SecondLogin:
        showButtonFaces();
        // The password controls stay hidden until this result, and backToTicket() hides them
        // again.
        m_passLabel->setVisible(true);
        m_codeBox->setVisible(true);
        m_codeBox->setFocus();
        break;
    case MockTestLogin::Result::WrongCode:
        // Only the entry is emptied; the box stays visible for another try.
        m_codeBox->clear();
        break;
    case MockTestLogin::Result::StartDrawing:
        // The controls remain visible until the first tick, one second later, hides them.
        m_timer->start();
        break;
    case MockTestLogin::Result::DataFileFailed:
        backToMenu();
        break;
    default:
        break;
    }
}

// Runs as m_login's confirmed handler. It reads the ticket from the input box, so the box must
// still hold the number at that moment; clearing it earlier would leave the label empty.
void LoginTestForm::showConfirmed()
{
    m_nameLabel->setText(m_login.candidateName());
    m_identityLabel->setText(MockIdentityNumber());
    m_ticketLabel->setText(m_ticketBox->text());
    m_ticketLabel->adjustSize();
    m_ticketBox->setVisible(false);
    m_ticketLabel->setVisible(true);
}

void LoginTestForm::ExitTestButton_Click()
{
    switch (m_login.pressExit()) {
    case MockTestLogin::Result::BackToMenu:
        backToMenu();
        break;
    case MockTestLogin::Result::BackToTicket:
        backToTicket();
        break;
    default:
        break;
    }
}

// Undoes what showConfirmed() and the second login changed on screen. The state itself was already
// set back by pressExit(), which is why showButtonFaces() at the end finds the right pictures.
void LoginTestForm::backToTicket()
{
    m_ticketBox->clear();
    m_ticketBox->setReadOnly(false);
    m_ticketBox->setVisible(true);
    m_ticketBox->setFocus();
    m_ticketLabel->setVisible(false);
    m_nameLabel->clear();
    m_identityLabel->clear();
    m_passLabel->setVisible(false);
    m_codeBox->setVisible(false);
    showButtonFaces();
}

void LoginTestForm::backToMenu()
{
    // Stopping the timer first keeps a late tick from acting on a window that is being closed.
    m_timer->stop();
    unloadSelf();
    // Members are still used after unloadSelf(), so that call must not destroy the form
    // immediately.
    m_deps.windows.show(QStringLiteral("FunctionForm"));
}

void LoginTestForm::Timer1_Timer()
{
    // Repeated on every tick, though only the first one changes anything.
    for (QWidget* w : {static_cast<QWidget*>(m_passLabel), static_cast<QWidget*>(m_codeBox),
                       static_cast<QWidget*>(m_loginButton), static_cast<QWidget*>(m_exitButton)})
        w->setVisible(false);
    switch (m_login.tick()) {
    case MockTestLogin::Tick::ShowDrawingText:
        m_statusLabel->setText(MockTestLogin::drawingText());
        m_statusLabel->adjustSize();
        m_statusLabel->setVisible(true);
        break;
    case MockTestLogin::Tick::ShowReadyText:
        m_statusLabel->setText(MockTestLogin::readyText());
        m_statusLabel->adjustSize();
        // The label must be resized before this, since its new width sets the position: in a 641
        // pixel window a 241 pixel label moves to x = 200. The height on the form is kept.
        m_statusLabel->move((width() - m_statusLabel->width()) / 2, m_statusLabel->y());
        break;
    case MockTestLogin::Tick::OpenNotice:
        // The timer stops before the notice opens, so no further tick can open it a second time.
        m_timer->stop();
        m_deps.windows.show(QStringLiteral("TestNotice"));
        unloadSelf();
        break;
    }
}

}  // namespace onmachine
