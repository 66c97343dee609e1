/*
 * Builds a fixed-size dialog with one label and a default button that closes it, and centres it
 * each time it is shown; closing also deletes it, so create it with new and keep no plain pointer
 * to it.
 */
#include "platform/aboutfrm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace platform {

namespace {
// 5445 x 3195 twips outside; the client area is what is left inside a thin
// frame and the caption.
constexpr QSize kClientSize(357, 185);
}  // namespace

aboutfrm::aboutfrm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("aboutfrm"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientSize);

    m_label1 = new QLabel(QStringLiteral("4.0"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("黑体"));
    font.setPointSize(12);
    m_label1->setFont(font);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setGeometry(40, 48, 277, 40);

    m_command1 = new QPushButton(QStringLiteral("确定"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(134, 128, 89, 30);
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::close);
}

void aboutfrm::showEvent(QShowEvent* event)
{
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        // The frame is counted on both sides, so the whole window is centred: an owner frame of
        // 800 x 600 at (0, 0) has its centre at (399, 299).
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    // After move() QDialog counts the dialog as placed and leaves it there; without a valid area
    // it picks the position itself.
    QDialog::showEvent(event);
}

}  // namespace platform
