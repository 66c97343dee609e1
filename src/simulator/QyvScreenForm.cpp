/*
 * Covers the screen while a test is graded and takes itself away through a one-second timer. The
 * hidden LabelTime text is the whole countdown state: mark changes it from outside, each tick
 * passes it to coverTick and stores the answer, and a closing step ends in closeCover.
 * MarkGradingCover reaches the window through the registry, so the grading code needs no pointer
 * to it.
 */
#include "simulator/QyvScreenForm.h"

#include "platform/Dialogs.h"
#include "platform/ScreenPlacement.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/TimerBarModel.h"

#include <QLabel>
#include <QTimer>

namespace simulator {

QyvScreenForm::QyvScreenForm(GerneralModule& gm, platform::WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_gm(gm), m_windows(windows),
      m_label1(new QLabel(this)), m_labelTime(new QLabel(this)), m_timer(new QTimer(this))
{
    setObjectName(name());
    setWindowTitle(quillexCaption());
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setText(QStringLiteral("系统正在进行评分，请稍候......"));
    QFont font(QStringLiteral("华文行楷"));
    font.setPointSizeF(18);
    m_label1->setFont(font);
    platform::coverWholeScreen(*this, *m_label1);
    QPalette labelPal = m_label1->palette();
    labelPal.setColor(QPalette::WindowText, Qt::red);
    m_label1->setPalette(labelPal);

    m_labelTime->setObjectName(QStringLiteral("LabelTime"));
    m_labelTime->setText(QStringLiteral("3"));
    m_labelTime->hide();

    m_timer->setObjectName(QStringLiteral("ScreenTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QyvScreenForm::ScreenTimer_Timer);
    m_timer->start();
}

void QyvScreenForm::mark()
{
    m_labelTime->setText(m_labelTime->text() + u'#');
}

void QyvScreenForm::ScreenTimer_Timer()
{
    // Ignores ticks that arrive once closing has begun, including direct calls, so the message and
    // the unload happen once.
    if (m_closing)
        return;
    const CoverStep step = coverTick(m_labelTime->text());
    m_labelTime->setText(step.labelTime);
    if (step.close)
        closeCover();
}

void QyvScreenForm::closeCover()
{
    // The box's own event loop would deliver further ticks.
    m_closing = true;
    m_timer->stop();
    // QyvMain sets OnMachineSession to 1 for the on-machine test and 0 after the written one, so
    // only the former gets this message. The cover stays up until the box is answered.
    if (m_gm.OnMachineSession == 1)
        m_gm.dialogs().message(QStringLiteral("评分结束后可以查看您的考试情况（注：真实考试环境没有这一步）"),
                               QStringLiteral("考试环境提示"), platform::MsgIcon::Information);
    m_windows.unload(name());
}

void MarkGradingCover(platform::WindowRegistry& windows)
{
    // Nothing is marked when the registry returns no cover.
    if (auto* cover = windows.windowAs<QyvScreenForm>(QyvScreenForm::name()))
        cover->mark();
}

}  // namespace simulator
