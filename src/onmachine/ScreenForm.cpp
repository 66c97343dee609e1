#include "onmachine/ScreenForm.h"

#include "platform/WindowRegistry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace onmachine {

namespace {
const QString screenFormName = QStringLiteral("ScreenForm");
}

ScreenForm::ScreenForm(platform::WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_windows(windows),
      m_label1(new QLabel(this)),
      m_labelTime(new QLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(screenFormName);
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));

    QPalette pal = palette();
    const QColor windowText = pal.color(QPalette::WindowText);
    const QColor highlightedText = pal.color(QPalette::HighlightedText);
    pal.setColor(QPalette::Window, windowText);
    setPalette(pal);
    setAutoFillBackground(true);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen);
    setWindowState(Qt::WindowMaximized);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setText(QStringLiteral("系统正在进行评分，请稍候......"));
    m_label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(14.25);
    m_label1->setFont(font);
    QPalette labelPal = m_label1->palette();
    labelPal.setColor(QPalette::Window, windowText);
    labelPal.setColor(QPalette::WindowText, highlightedText);
    m_label1->setPalette(labelPal);
    m_label1->setAutoFillBackground(true);
    const QSize labelSize(737, 49);  // 11055 x 735 twips
    m_label1->setGeometry((screen.width() - labelSize.width()) / 2, (screen.height() - labelSize.height()) / 2,
                          labelSize.width(), labelSize.height());

    m_labelTime->setObjectName(QStringLiteral("LabelTime"));
    m_labelTime->setText(QStringLiteral("0"));
    m_labelTime->hide();

    m_timer->setObjectName(QStringLiteral("ScreenTimer"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &ScreenForm::ScreenTimer_Timer);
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
    if (auto* cover = windows.windowAs<ScreenForm>(screenFormName))
        cover->LabelTime()->setText(QStringLiteral("Done"));
}

}  // namespace onmachine
