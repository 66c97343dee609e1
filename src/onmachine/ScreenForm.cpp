/*
 * Covers the desktop with a waiting text and polls for the end of grading. The constructor builds
 * the labels and starts the timer; each tick compares the hidden label's text with "Done" and
 * unloads the window on a match. ReportGradingDone sets that text from outside, finding the cover
 * through the registry, so the label is the only link between the two sides.
 */
#include "onmachine/ScreenForm.h"

#include "platform/ScreenPlacement.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QTimer>

namespace onmachine {

namespace {
const QString screenFormName = QStringLiteral("ScreenForm");
}

ScreenForm::ScreenForm(platform::WindowRegistry& windows, QWidget* parent)
    // Not kept above other windows: it covers the desktop because it is shown
    // last, and the result window, shown after it, comes up over it.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_windows(windows),
      m_label1(new QLabel(this)),
      m_labelTime(new QLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(screenFormName);
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setText(QStringLiteral("系统正在进行评分，请稍候......"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(14.25);
    m_label1->setFont(font);
    platform::coverWholeScreen(*this, *m_label1);
    QPalette labelPal = m_label1->palette();
    labelPal.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    m_label1->setPalette(labelPal);

    m_labelTime->setObjectName(QStringLiteral("LabelTime"));
    m_labelTime->setText(QStringLiteral("0"));
    m_labelTime->hide();

    m_timer->setObjectName(QStringLiteral("ScreenTimer"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &ScreenForm::ScreenTimer_Timer);
    // Ticks arrive only while the event loop runs, so work that blocks it also delays the closing.
    m_timer->start();
}

void ScreenForm::ScreenTimer_Timer()
{
    if (m_labelTime->text() == QLatin1String("Done"))
        m_windows.unload(screenFormName);
}

void ReportGradingDone(platform::WindowRegistry& windows)
{
    if (!windows.isLoaded(screenFormName))
        return;
    // This only leaves the mark; the cover goes at a following tick, not inside this call.
    if (auto* cover = windows.windowAs<ScreenForm>(screenFormName))
        cover->LabelTime()->setText(QStringLiteral("Done"));
}

}  // namespace onmachine
