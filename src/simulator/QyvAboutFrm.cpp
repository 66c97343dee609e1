/*
 * Builds a small window from two centred labels, a rule and a default button, with the subject's
 * title read once at construction. There is no layout object: resizeEvent places the children from
 * the current size, and the first showEvent centres the window.
 */
#include "simulator/QyvAboutFrm.h"

#include "platform/ScreenPlacement.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectProfile.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace simulator {

QyvAboutFrm::QyvAboutFrm(const GerneralModule& gm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QyvAboutFrm"));
    setWindowTitle(QStringLiteral("关于系统"));
    // Closing deletes the window, so it must be made with new, and a pointer to it is dead after
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 210);
    // The minimum height keeps the parts apart: at 180 the second label ends at 96 and the rule
    // starts at 112.
    setMinimumSize(300, 180);

    m_label1 = new QLabel(gm.profile().aboutTitle, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont title(QStringLiteral("黑体"));
    title.setPointSizeF(14.25);
    m_label1->setFont(title);
    m_label1->setAlignment(Qt::AlignCenter);

    m_label2 = new QLabel(QStringLiteral("VORN模拟考试软件"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setAlignment(Qt::AlignCenter);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Picture1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m_rule = rule;

    m_okButton = new QPushButton(QStringLiteral("确  定"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
}

// The lines keep their places from the top, the rule and the button from the bottom.
void QyvAboutFrm::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    const int h = height();
    m_label1->setGeometry(16, 28, w - 32, 36);
    m_label2->setGeometry(16, 72, w - 32, 24);
    m_rule->setGeometry(16, h - 68, w - 32, 4);
    m_okButton->setGeometry(w - 16 - 96, h - 48, 96, 30);
    QWidget::resizeEvent(event);
}

void QyvAboutFrm::showEvent(QShowEvent* event)
{
    // Only the first show centres; a window the user has moved keeps its place when it is hidden
    // and shown again.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(*this, platform::ScreenArea::Available);
    }
    QWidget::showEvent(event);
}

}  // namespace simulator
