/*
 * Builds the start page of the written test and switches between it and the two answer sheets. The
 * constructor lays out the widgets at twip positions, then takes the subject's title and rules
 * from the shared GerneralModule. A sheet button shows its window through the navigator, hides
 * this page and notes the chosen sheet in WrittenPage. The return button goes back to the main
 * window, but not while FixedPaperChosen is 1.
 */
#include "simulator/written/QyvPenForm.h"

#include "platform/Dialogs.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectProfile.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace simulator {

using platform::twipsRect;
using platform::twipsToPixels;
using written::pointFont;
using written::setTextColour;

QyvPenForm::QyvPenForm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvPenForm"), QSize(600, 450), QStringLiteral("WrittenPen.jpg"))
{
    setFont(pointFont(QStringLiteral("宋体"), 10.5));
    m_labelLevel = new QLabel(this);
    m_labelLevel->setObjectName(QStringLiteral("LabelLevel"));
    m_labelLevel->setGeometry(twipsRect(3840, 120, 2655, 375));
    m_labelLevel->setFont(pointFont(QStringLiteral("Arial"), 14.25, true));
    setTextColour(m_labelLevel, palette().color(QPalette::HighlightedText));
    // The label lies over the window's upper edge, so it is added as a drag handle of its own.
    m_drag->addHandle(m_labelLevel);

    m_choiceCmd = addPictureButton(QStringLiteral("ChoiceCmd"), QStringLiteral("WrittenCh"),
                                   QPoint(twipsToPixels(220), twipsToPixels(740)));
    m_complCmd = addPictureButton(QStringLiteral("ComplCmd"), QStringLiteral("WrittenCm"),
                                  QPoint(twipsToPixels(1460), twipsToPixels(740)));
    m_choiceCmd->setCursor(platform::handCursor());
    m_complCmd->setCursor(platform::handCursor());
    m_offPicture = addPictureButton(QStringLiteral("OffPicture"), QStringLiteral("WrittenReturn"),
                                    QPoint(twipsToPixels(8550), twipsToPixels(60)));

    m_topicText = new QPlainTextEdit(this);
    m_topicText->setObjectName(QStringLiteral("TopicText"));
    m_topicText->setGeometry(twipsRect(240, 1240, 8535, 5000));
    m_topicText->setFont(pointFont(QStringLiteral("宋体"), 12));
    m_topicText->setReadOnly(true);
    m_topicText->setVisible(false);

    connect(m_choiceCmd, &platform::PictureButton::clicked, this, &QyvPenForm::ChoiceCmd_Click);
    connect(m_complCmd, &platform::PictureButton::clicked, this, &QyvPenForm::ComplCmd_Click);
    connect(m_offPicture, &platform::PictureButton::clicked, this, &QyvPenForm::OffPicture_Click);

    // Load.
    auto& gm = m_services.gm;
    gm.RebuildSheets = 1;
    m_labelLevel->setText(gm.SubjectTitle);
    m_topicText->setVisible(true);
    // A subject code without a profile gives null here, and the rules box then stays empty.
    const SubjectProfileEntry* profile = findSubjectProfile(gm.SubjectCode);
    m_topicText->setPlainText(profile ? profile->writtenRules : QString());
}

void QyvPenForm::ChoiceCmd_Click()
{
    m_services.windows.show(QStringLiteral("QyvChFrm"));
    hide();
    // WrittenPage is 0 for the choice sheet and 1 for the fill-in sheet.
    m_services.gm.WrittenPage = 0;
}

void QyvPenForm::ComplCmd_Click()
{
    m_services.windows.show(QStringLiteral("QyvCmFrm"));
    hide();
    m_services.gm.WrittenPage = 1;
}

void QyvPenForm::OffPicture_Click()
{
    auto& gm = m_services.gm;
    if (gm.FixedPaperChosen == 1) {
        gm.dialogs().message(QStringLiteral("你未交卷，请交卷后返回软件主界面"), quillexTitle());
        return;
    }
    // The close event is handled before close() returns: with ForceClose at 0 this page is only
    // hidden and stays loaded, otherwise it is unloaded. The main window is shown in both cases.
    close();
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvPenForm::formUnload()
{
    // The timer bar goes with this page. ForceClose falls back to 0 afterwards, so later requests
    // that reach WrittenForm::closeEvent hide their window again.
    m_services.windows.unload(QStringLiteral("QyvTipForm"));
    m_services.gm.ForceClose = 0;
}

void QyvPenForm::restorePictures()
{
    m_choiceCmd->restoreNormalPicture();
    m_complCmd->restoreNormalPicture();
    m_offPicture->restoreNormalPicture();
}

}  // namespace simulator
