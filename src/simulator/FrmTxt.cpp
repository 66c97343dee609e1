/*
 * Shows the analysis text of the current question in a read-only box. The constructor does all the
 * loading, reading the question number from the shared program state once, so a later change of
 * question does not reach a window already built. After that the events only place the window,
 * reset the return button's picture and unload the window on a click.
 */
#include "simulator/FrmTxt.h"

#include "platform/CopyGuardedBox.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/QyvSubjectForm.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QTextEdit>

namespace simulator {

FrmTxt::FrmTxt(QyvServices services, QWidget* parent)
    : platform::PictureWindow(services.pictures, QStringLiteral("FrmTxt"), quillexCaption(),
                              {platform::twipsToPixels(6885), platform::twipsToPixels(5430)}, skinPicture(),
                              parent),
      m_services(services)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_return = addPictureButtonInTwips(QStringLiteral("PicReturn"), {5880, 80, 780, 300});
    m_return->setPictures(QStringLiteral("Image\\ChReturn1.jpg"), QStringLiteral("Image\\ChReturn3.jpg"));
    m_return->setHoverPicture(QStringLiteral("Image\\ChReturn2.jpg"));
    m_return->setPicture(m_return->normalPicture());
    connect(m_return, &platform::PictureButton::clicked, this, &FrmTxt::PicReturn_Click);

    m_box = new platform::CopyGuardedBox(this);
    m_box->setObjectName(QStringLiteral("DQTRichTxt"));
    m_box->setGeometry(platform::twipsRect(80, 520, 6700, 4820));
    m_box->setReadOnly(true);
    // Read-only stops editing but not copying, so Ctrl+C gets a guard of its own.
    new platform::CtrlCGuard(m_box, platform::CtrlCGuard::TypedAndKeyUp);
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);

    // Load: the analysis of the question on screen now.
    const auto& gm = m_services.gm;
    const char* const fields[] = {"One_Analysis", "Two_Analysis", "Three_Analysis"};
    // Keeps the index inside fields: a question number of 0 reads One_Analysis, and 5 reads
    // Three_Analysis.
    const int n = qBound(1, int(gm.OperQuestionNo), 3);
    platform::showRichText(m_box, paperField(gm, QString::fromLatin1(fields[n - 1])));
}

void FrmTxt::showEvent(QShowEvent* event)
{
    // At its design place, not centred like the other picture windows.
    if (!m_placed) {
        // Only the first show moves the window; a later one leaves it where the user has dragged
        // it.
        m_placed = true;
        move(designPlace());
    }
    // Calls QWidget directly, passing over PictureWindow, so that no placing done there can undo
    // the move above.
    QWidget::showEvent(event);
}

void FrmTxt::PicReturn_Click()
{
    m_services.windows.unload(objectName());
}

void FrmTxt::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer reaching the window itself has left the button, so the hover picture goes back
    // to normal, except during a drag.
    if (!m_drag->isMovingByHand())
        m_return->restoreNormalPicture();
    QWidget::mouseMoveEvent(event);
}

}  // namespace simulator
