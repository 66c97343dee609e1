/*
 * Keeps the clock of a running test in a narrow bar and carries out the end of that test. A
 * one-second timer drives the model, and its time-out and a confirmed hand-in both lead to
 * endTest, which stops the clock, sets gm.ForceClose so that the test windows may close, and
 * branches on gm.OperMode. The model holds the remaining time and the letter S or H for a shown or
 * hidden test window; the labels only display it. One event filter handles the mouse for the
 * background and the two active labels.
 */
#include "simulator/QyvTipForm.h"

#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QyvScreenForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace simulator {

namespace {

// Must match the object name that the on-machine window gives itself, since the registry is asked
// for it by this name.
const QString kTestWindow = QStringLiteral("QyvSubjectForm");
const QColor kBlue(0, 0, 255);

}  // namespace

// The labels are made first, then the model is loaded and shown, and the timer starts last, so
// that the first tick finds both ready.
QyvTipForm::QyvTipForm(QyvServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_services(services),
      m_model(services.gm.dialogs(), services.gm), m_skin(services.pictures.picture(skinPicture()))
{
    setObjectName(QStringLiteral("QyvTipForm"));
    setWindowTitle(quillexCaption());
    // At 15 twips to a pixel this is 563 by 26. It has to be set before addLabel, which measures
    // against the bar's height.
    setFixedSize(platform::twipsToPixels(8445), platform::twipsToPixels(390));
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    setFont(song);

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(rect());
    picture1->setPixmap(m_skin);
    picture1->setScaledContents(true);
    picture1->setMouseTracking(true);
    // addLabel uses this member as the parent, so it must be set before the first label is made.
    m_picture1 = picture1;

    m_picture2 = new QLabel(m_picture1);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->move(platform::twipsToPixels(80), platform::twipsToPixels(70));
    m_picture2->setPixmap(services.pictures.picture(iconPicture()));
    m_picture2->adjustSize();
    // Mouse moves over the icon pass through to the background, where they reset the hand-in
    // label's colour.
    m_picture2->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A height of 0 asks addLabel for all the room left below the label's top.
    m_showPicture = addLabel(QStringLiteral("ShowPicture"), platform::twipsRect(580, 65, 1300, 0), 12,
                             QStringLiteral("隐藏窗体"));
    m_testId = addLabel(QStringLiteral("TestID"), platform::twipsRect(2100, 65, 3800, 0), 12, QString());
    m_time = addLabel(QStringLiteral("Time"), platform::twipsRect(6230, 65, 1200, 0), 14.25,
                      QStringLiteral("89:50"));
    m_closePicture = addLabel(QStringLiteral("ClosePicture"), platform::twipsRect(7560, 65, 855, 375), 12,
                              QStringLiteral("交卷"));
    m_closePicture->setAlignment(Qt::AlignCenter);
    // Only the two active labels answer the mouse; over the others the bar's background does.
    m_testId->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_time->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The filter compares against the labels: it goes on once they all stand,
    // since making them sends the picture its child events.
    m_picture1->installEventFilter(this);
    m_showPicture->installEventFilter(this);
    m_closePicture->installEventFilter(this);
    m_showPicture->setCursor(Qt::PointingHandCursor);
    m_closePicture->setCursor(Qt::PointingHandCursor);

    // A hidden copy of the model's letter. Decisions read the model, so each change there has to
    // be copied here by hand.
    m_labelM = new QLabel(this);
    m_labelM->setObjectName(QStringLiteral("LabelM"));
    m_labelM->hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TestTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QyvTipForm::TestTimer_Timer);

    // Load.
    auto& gm = m_services.gm;
    m_model.load(gm.profile());
    m_labelM->setText(m_model.labelM());
    m_testId->setText(TimerBarModel::candidateLine(gm.OperMode, gm.TicketNumber));
    // The full time until the first tick, rather than the design text.
    m_time->setText(m_model.timeShown());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred on the top edge: on a screen 1920 wide, (1920 - 563) / 2 gives an offset of 678.
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y());
    }
    m_timer->start();
}

// Needs m_picture1 and the bar's fixed size. Mouse tracking is on because the filter's hover
// effects depend on moves that come without a pressed button.
QLabel* QyvTipForm::addLabel(const QString& name, QRect rect, double points, const QString& text)
{
    auto* label = new QLabel(text, m_picture1);
    label->setObjectName(name);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    label->setFont(f);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setMouseTracking(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kBlue.name()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One line of the face, kept inside the bar.
    const int height = rect.height() > 0 ? rect.height() : this->height() - rect.y();
    label->setGeometry(rect.x(), rect.y(), rect.width(), qMin(height, this->height() - rect.y()));
    return label;
}

void QyvTipForm::setHandInColour(const QColor& colour)
{
    m_closePicture->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void QyvTipForm::showToggleCaption()
{
    m_showPicture->setText(m_model.toggleCaption());
}

void QyvTipForm::closeEvent(QCloseEvent* event)
{
    // The bar ends only with its test (the test windows' unload); a close
    // request from outside would leave a hidden test window without a way back.
    event->ignore();
}

// Hovering is done with moves alone: a move over the hand-in label turns it white, and a move over
// the background turns it blue again.
bool QyvTipForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_picture1 && type == QEvent::MouseMove) {
        setHandInColour(kBlue);
        showToggleCaption();
    } else if (watched == m_closePicture) {
        // Returning true matters here. A label leaves moves unhandled, so this one would go on to
        // the parent picture, whose branch would turn the label blue at once.
        if (type == QEvent::MouseMove) {
            setHandInColour(Qt::white);
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            setHandInColour(kBlue);
            return true;
        }
        // The action waits for a left release inside the label, so dragging off it calls the
        // hand-in off. Other releases are swallowed without effect.
        if (type == QEvent::MouseButtonRelease) {
            setHandInColour(kBlue);
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && m_closePicture->rect().contains(me->position().toPoint()))
                ClosePicture_Click();
            return true;
        }
    } else if (watched == m_showPicture) {
        if (type == QEvent::MouseMove)
            return true;
        if (type == QEvent::MouseButtonPress) {
            showToggleCaption();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            showToggleCaption();
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && m_showPicture->rect().contains(me->position().toPoint()))
                ShowPicture_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The new time is shown before the end is handled, so the label already has its last value when
// the windows change.
void QyvTipForm::TestTimer_Timer()
{
    const bool timeOut = m_model.tick();
    m_time->setText(m_model.timeShown());
    if (timeOut)
        endTest();
}

// A false answer from the model changes nothing here, and the timer keeps running.
void QyvTipForm::ClosePicture_Click()
{
    if (m_model.handIn())
        endTest();
}

// A written test has several windows and WrittenPage tells which one is current: 0 and 1 have
// their own, and any other value means QyvPenForm.
QString QyvTipForm::currentTestWindow() const
{
    const auto& gm = m_services.gm;
    if (gm.OperMode != 0)
        return kTestWindow;
    switch (gm.WrittenPage) {
    case 0:
        return QStringLiteral("QyvChFrm");
    case 1:
        return QStringLiteral("QyvCmFrm");
    default:
        return QStringLiteral("QyvPenForm");
    }
}

// The window is looked up on each click, because the written page may have changed since the last
// one.
void QyvTipForm::ShowPicture_Click()
{
    auto& windows = m_services.windows;
    const QString window = currentTestWindow();
    // The two modes differ only for a letter that is neither S nor H: an on-machine test takes it
    // as hidden, a written test as shown. After one click the letter is S or H and both agree.
    const bool shown = m_services.gm.OperMode != 0 ? m_model.labelM() == QLatin1String("S")
                                                   : m_model.labelM() != QLatin1String("H");
    if (shown) {
        windows.hide(window);
        m_model.setLabelM(QStringLiteral("H"));
    } else {
        windows.show(window);
        m_model.setLabelM(QStringLiteral("S"));
    }
    m_labelM->setText(m_model.labelM());
    showToggleCaption();
}

// Like the hiding half of ShowPicture_Click, but without the call to hide, since the window has
// already hidden itself.
void QyvTipForm::markTestWindowHidden()
{
    m_model.setLabelM(QStringLiteral("H"));
    m_labelM->setText(m_model.labelM());
    showToggleCaption();
}

// Common end for time-out and hand-in. ForceClose must be set before the branches unload anything,
// because the on-machine window refuses to close while it is 0.
void QyvTipForm::endTest()
{
    // The test ends once: nothing of the bar counts or ends it again.
    m_model.beginEnd();
    m_timer->stop();
    auto& gm = m_services.gm;
    // A paper picked in the fixed-paper dialog counts for one test only, so the choice is dropped
    // here.
    gm.FixedPaperChosen = 0;
    gm.ForceClose = -1;
    gm.RemainSeconds = 0;
    if (gm.OperMode != 0)
        endOnMachineTest();
    else
        endWrittenTest();
    // The test windows' unloads take the bar with them; when none was loaded it goes by itself.
    if (m_services.windows.isLoaded(objectName()) && m_services.windows.window(objectName()) == this)
        m_services.windows.unload(objectName());
    gm.ForceClose = 0;
}

// Both branches show the cover after the window that belongs beneath it. The test window is
// unloaded last, as its destructor unloads this bar too.
void QyvTipForm::endOnMachineTest()
{
    auto& windows = m_services.windows;
    const QString evaluation = QStringLiteral("QyvEvaluationForm");
    if (windows.has(evaluation)) {
        // Its load ends the tool, marks the cover and grades.
        windows.show(evaluation);
        windows.show(QyvScreenForm::name());
    } else {
        // Nothing grades yet: the cover counts down by itself over the start form.
        windows.show(QStringLiteral("QyvMain"));
        MarkGradingCover(windows);
        windows.show(QyvScreenForm::name());
    }
    windows.unload(kTestWindow);
}

// Here the cover comes first, the reverse of the on-machine order, because the load of QyvScFrm
// marks and closes it and so needs it to be there.
void QyvTipForm::endWrittenTest()
{
    auto& windows = m_services.windows;
    windows.show(QyvScreenForm::name());
    // Its load scores the paper, marks the cover and closes it.
    windows.show(QStringLiteral("QyvScFrm"));
    windows.hide(QStringLiteral("QyvPenForm"));
    // The fill-in sheet's unload takes the bar with it.
    windows.unload(QStringLiteral("QyvChFrm"));
    windows.unload(QStringLiteral("QyvCmFrm"));
}

}  // namespace simulator
