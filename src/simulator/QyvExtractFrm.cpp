/*
 * Lets the candidate pick a written paper and starts the written test on it. The constructor reads
 * the paper count and fills the list; m_loaded records whether that worked, and exec checks it
 * before showing anything. OKButton_Click stores the choice in the shared GerneralModule and then
 * switches windows.
 */
#include "simulator/QyvExtractFrm.h"

#include "platform/Dialogs.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectFile.h"

#include <QComboBox>
#include <QPainter>

namespace simulator {

QyvExtractFrm::QyvExtractFrm(QyvServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_services(services), m_background(services.pictures.picture(backgroundPicture()))
{
    setObjectName(QStringLiteral("QyvExtractFrm"));
    setWindowTitle(quillexCaption());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(248, 100);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("FindTopicCombo"));
    m_combo->setGeometry(96, 32, 129, 21);
    m_combo->setStyleSheet(QStringLiteral("QComboBox { background: rgb(255, 224, 192); }"));
    m_ok = addButton(QStringLiteral("OKButton"), QStringLiteral("TQTHOK"), {56, 64});
    m_cancel = addButton(QStringLiteral("CancelButton"), QStringLiteral("TQTHNO"), {144, 64});
    connect(m_ok, &platform::PictureButton::clicked, this, &QyvExtractFrm::OKButton_Click);
    connect(m_cancel, &platform::PictureButton::clicked, this, &QyvExtractFrm::CancelButton_Click);

    // Load.
    auto& gm = m_services.gm;
    // On a failed read the error is shown here and m_loaded stays false, which makes exec give up.
    // A count of 0 is not a failure: the dialog opens with an empty list.
    const auto count = gm.ReadPaperCount(subjectfile::trainFilePath());
    if (!count) {
        gm.showDataFileError();
        return;
    }
    for (int i = 1; i <= *count; ++i)
        m_combo->addItem(QString::number(i));
    // An empty list gets index -1, which OKButton_Click answers with a message.
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    m_loaded = true;
}

platform::PictureButton* QyvExtractFrm::addButton(const QString& name, const QString& stem, QPoint at)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->setGeometry(QRect(at, QSize(52, 20)));
    button->setFixedPictureSize(button->size());
    button->setCursor(platform::handCursor());
    const QString base = QStringLiteral("image\\") + stem;
    // For the stem TQTHOK the normal picture is image\TQTHOK1.jpg, the pressed one ends in 3 and
    // the hover one in 2.
    button->setPictures(base + QStringLiteral("1.jpg"), base + QStringLiteral("3.jpg"));
    button->setHoverPicture(base + QStringLiteral("2.jpg"));
    button->setPicture(button->normalPicture());
    return button;
}

// The dialog must be made with new and not be touched after this call, because it is destroyed
// either way: QDialog::exec honours WA_DeleteOnClose, and a dialog that never opened has no close
// to trigger that, hence deleteLater.
int QyvExtractFrm::exec()
{
    if (!m_loaded) {
        deleteLater();
        return Rejected;
    }
    return QDialog::exec();
}

void QyvExtractFrm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}

void QyvExtractFrm::OKButton_Click()
{
    auto& gm = m_services.gm;
    auto& windows = m_services.windows;
    const int index = m_combo->currentIndex();
    if (index < 0) {
        // Style 80: the stop and the information flags together; the stop icon shows.
        gm.dialogs().message(QStringLiteral("请选择，题目套号！"), QStringLiteral("操作错误"),
                             platform::MsgIcon::Critical);
        return;
    }
    // Without the written test's home there is nothing to open yet.
    if (!windows.has(QStringLiteral("QyvPenForm"))) {
        done(Rejected);
        return;
    }
    gm.FixedPaperChosen = 1;
    // The list starts at paper 1, so index 2 means paper 3. Both fields are set before the written
    // test is shown.
    gm.FixedPaperNumber = qint16(index + 1);
    // Ends the modal dialog before the windows change; the lines after it use only the local
    // reference.
    done(Accepted);
    windows.hide(QStringLiteral("QyvMain"));
    windows.show(QStringLiteral("QyvPenForm"));
    windows.show(QStringLiteral("QyvTipForm"));
}

void QyvExtractFrm::CancelButton_Click()
{
    done(Rejected);
}

}  // namespace simulator
