/*
 * Runs the exam bar and brings the test to its end. A one-second timer drives m_model, which says
 * when a warning or time-out box is due; those boxes and the hand-in click each give a BarOutcome,
 * and finish turns it into an end with or without grading. The two buttons are plain labels whose
 * clicks eventFilter recognises. The model's LabelM text records whether the question window is
 * shown, and ForceClose is raised before that window is unloaded so that it does not just hide.
 */
#include "onmachine/TipForm.h"

#include "onmachine/QuestionWindow.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace onmachine {

namespace {

QFont songTi(double points, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The pictures the bar carries itself until the first mouse event swaps in the files.
QPixmap builtInButton(int w, int h, const QString& text)
{
    QPixmap pm(w, h);
    pm.fill(QColor(0x1f, 0x4f, 0x9f));
    QPainter p(&pm);
    p.setPen(Qt::white);
    p.setFont(songTi(10.5, true));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    return pm;
}

bool isLevelOne(const QString& code)
{
    return code == QLatin1String("L") || code == QLatin1String("O");
}

}  // namespace

// As a frameless tool window the bar has no title bar and, on Windows, no taskbar button. The
// model starts from the RemainSeconds held at this moment.
TipForm::TipForm(state::GerneralModule& module, platform::WindowNavigator& windows, const platform::Clock& clock,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_module(module),
      m_windows(windows),
      m_model(module.dialogs(), clock, module.RemainSeconds)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    // At 15 twips to the pixel this is 567 by 32 pixels.
    setFixedSize(8505 / 15, 480 / 15);
    setFont(songTi(10.5, false));
    setMouseTracking(true);
    setupControls();

    // The model is loaded before its LabelM text is copied to the label.
    m_model.load();
    m_labelM->setText(m_model.labelM());
    m_testId->setText(ExamBarModel::candidateLine(m_module.ExamMode, m_module.TicketNumber, m_module.SubjectTitle));
    // Centred on the top edge: on a screen 1920 pixels wide the left edge falls at (1920 - 567) /
    // 2 = 676, plus the screen's own offset.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().x() + (screen->geometry().width() - width()) / 2, screen->geometry().y());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TestTimer"));
    m_timer->setInterval(1000);
    // Qt's default coarse timer may be off by five per cent, which would show in a clock that
    // counts seconds.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TipForm::tick);
    m_timer->start();
}

void TipForm::setupControls()
{
    m_showPicture = new QLabel(this);
    m_showPicture->setObjectName(QStringLiteral("ShowPicture"));
    m_showPicture->setGeometry(0, 0, 1440 / 15, 465 / 15);
    m_showPicture->setPixmap(builtInButton(m_showPicture->width(), m_showPicture->height(), QStringLiteral("隐藏窗口")));
    m_testId = new QLabel(this);
    m_testId->setObjectName(QStringLiteral("TestID"));
    m_testId->setGeometry(1940 / 15, 120 / 15, 3615 / 15, 255 / 15);
    m_testId->setFont(songTi(10.5, true));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("Time"));
    m_time->setGeometry(6200 / 15, 120 / 15, 855 / 15, 255 / 15);
    m_time->setFont(songTi(12, true));
    for (QLabel* l : {m_testId, m_time}) {
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white;"));
        // Without tracking, these labels would get no moves while no button is held, and the bar
        // behind them would not see the pointer pass.
        l->setMouseTracking(true);
    }
    m_closePicture = new QLabel(this);
    m_closePicture->setObjectName(QStringLiteral("ClosePicture"));
    m_closePicture->setGeometry(7080 / 15, 0, 1425 / 15, 465 / 15);
    m_closePicture->setPixmap(builtInButton(m_closePicture->width(), m_closePicture->height(), QStringLiteral("交卷")));
    m_labelM = new QLabel(this);
    m_labelM->setObjectName(QStringLiteral("LabelM"));
    // Never shown; it only mirrors the model's state text.
    m_labelM->setVisible(false);
    // QLabel has no clicked signal, so presses and releases are caught in eventFilter.
    m_showPicture->installEventFilter(this);
    m_closePicture->installEventFilter(this);
}

// A file that cannot be loaded gives a null pixmap, which leaves the label blank.
void TipForm::setPicture(QLabel* label, const QString& name)
{
    label->setPixmap(QPixmap(m_module.paths().path(name)));
}

void TipForm::paintEvent(QPaintEvent*)
{
    // The built-in strip: blue fields with thin separators and the icons' places.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(rect(), QColor(0x2f, 0x5f, 0xaf));
    p.setPen(QColor(0xa0, 0xc0, 0xf0));
    // The separators fall at x = 100, 384 and 470, beside the show button, before the clock and
    // before the hand-in button.
    for (int x : {1440 / 15 + 4, 5760 / 15, 7080 / 15 - 2})
        p.drawLine(x, 3, x, height() - 4);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(1720 / 15, height() / 2 - 3), 4, 4);  // person
    p.drawRoundedRect(QRect(1720 / 15 - 6, height() / 2 + 2, 12, 7), 3, 3);
    p.setPen(QPen(QColor(0xf0, 0xf0, 0xf0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(6000 / 15, height() / 2), 6, 6);  // clock
    p.drawLine(6000 / 15, height() / 2, 6000 / 15, height() / 2 - 4);
}

// Movement over the background puts both buttons back to their unpressed pictures.
void TipForm::mouseMoveEvent(QMouseEvent* event)
{
    setPicture(m_showPicture, m_model.showPicture(false));
    setPicture(m_closePicture, ExamBarModel::closePicture(false));
    QWidget::mouseMoveEvent(event);
}

// A click counts only when the release falls inside the label, so dragging off before letting go
// cancels it. The picture changes first and the action follows, which lets toggleQuestionWindow
// set its own picture last. Handled events stop here.
bool TipForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Movement over a button is not movement over the background: a held
    // button keeps its pressed picture.
    if (type == QEvent::MouseMove && (watched == m_showPicture || watched == m_closePicture))
        return true;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const bool press = type == QEvent::MouseButtonPress;
    auto* label = static_cast<QLabel*>(watched);
    if (watched == m_showPicture)
        setPicture(label, m_model.showPicture(press));
    else if (watched == m_closePicture)
        setPicture(label, ExamBarModel::closePicture(press));
    else
        return QWidget::eventFilter(watched, event);
    if (!press && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        if (watched == m_showPicture)
            toggleQuestionWindow();
        else
            handIn();
    }
    return true;
}

// The call is queued because a box opened inside the timeout handler would hold back further ticks
// until it closed. With this as context, the call is dropped if the bar is destroyed first.
void TipForm::tick()
{
    const TickBox box = m_model.tick();
    m_time->setText(m_model.timeShown());
    if (box == TickBox::Warning)
        QMetaObject::invokeMethod(this, [this] { finish(m_model.showWarning()); }, Qt::QueuedConnection);
    else if (box == TickBox::TimeOut)
        QMetaObject::invokeMethod(this, [this] { finish(m_model.timeOut()); }, Qt::QueuedConnection);
}

// Matches the hiding branch of toggleQuestionWindow but leaves the window alone, since its
// closeEvent has already hidden it.
void TipForm::setHiddenState()
{
    m_model.setLabelM(QStringLiteral("H"));
    m_labelM->setText(m_model.labelM());
    setPicture(m_showPicture, QStringLiteral("res\\TipB2.bmp"));
}

void TipForm::toggleQuestionWindow()
{
    const QString window = questionWindowName(m_module.ExamMode);
    // Every state but "S" counts as hidden, so the click then shows the window.
    if (m_model.labelM() != QLatin1String("S")) {
        setPicture(m_showPicture, QStringLiteral("res\\TipA2.bmp"));
        m_windows.show(window);
        m_model.setLabelM(QStringLiteral("S"));
    } else {
        setPicture(m_showPicture, QStringLiteral("res\\TipB2.bmp"));
        m_windows.hide(window);
        m_model.setLabelM(QStringLiteral("H"));
    }
    m_labelM->setText(m_model.labelM());
}

void TipForm::handIn()
{
    finish(m_model.handIn(m_module.IdeName));
}

// Any other outcome leaves the test running.
void TipForm::finish(BarOutcome outcome)
{
    if (outcome == BarOutcome::EndWithGrading)
        endWithGrading();
    else if (outcome == BarOutcome::EndWithoutGrading)
        endWithoutGrading();
}

// The timer stops first so that no tick arrives during grading. The cover must be up before
// OperScoreForm is shown, and ForceClose must be set before the question window is unloaded.
void TipForm::endWithGrading()
{
    m_timer->stop();
    m_module.ForceClose = -1;
    m_module.RemainSeconds = 0;
    if (isLevelOne(m_module.SubjectCode))
        OneBandNetCalculate();
    m_windows.show(QStringLiteral("ScreenForm"));
    showCoverNow();
    m_windows.show(QStringLiteral("OperScoreForm"));
    // The question window's unload takes the bar with it.
    m_windows.unload(questionWindowName(m_module.ExamMode));
    m_module.ForceClose = 0;
}

// The grading runs inside the result window's load without returning to the
// event loop, so the cover has to reach the screen before that load starts.
void TipForm::showCoverNow()
{
    QWidget* cover = m_windows.load(QStringLiteral("ScreenForm"));
    if (!cover || !cover->isVisible())
        return;
    QElapsedTimer waited;
    waited.start();
    // Waits at most about a second for the cover to be exposed. User input is held back meanwhile,
    // so a second click on the bar cannot start another hand-in.
    while (cover->windowHandle() && !cover->windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    // repaint draws at once, whereas update would wait for the event loop.
    cover->repaint();
}

void TipForm::endWithoutGrading()
{
    m_timer->stop();
    m_module.RemainSeconds = 0;
    m_module.ForceClose = -1;
    // The name depends on ExamMode, so it is taken before the mode is cleared at the end.
    const QString window = questionWindowName(m_module.ExamMode);
    m_windows.unload(QStringLiteral("TipForm"));
    m_windows.unload(window);
    // The menu is enabled before it is shown, so it appears ready for use.
    if (QWidget* menu = m_windows.load(QStringLiteral("FunctionForm")))
        menu->setEnabled(true);
    m_windows.show(QStringLiteral("FunctionForm"));
    m_module.ExamMode = 0;
}

// Gives the LX text of the first net row for TopicID, or an empty string without a connection,
// after a failed query or when no row matches.
QString TipForm::OneBandNetCalculate()
{
    if (!m_module.DbConnection)
        return {};
    const auto rows = m_module.DbConnection->query(QStringLiteral("SELECT * FROM net WHERE TH = ?"), {m_module.TopicID});
    if (!rows.ok() || rows->empty())
        return {};
    return rows->front().text(QStringLiteral("LX"));
}

}  // namespace onmachine
