/*
 * Shows the exam notice and, on its start button, carries the candidate from the notice to the
 * test window. The labels are filled once, in the constructor, from the shared module's ticket,
 * title and subject profile, so those must be set before the page is created. The click then runs
 * a fixed chain: development tool ended, topic window shown modally, paper count read, paper
 * settled and stored, windows switched. If the count cannot be read, the chain stops and leads
 * back to the start form.
 */
#include "simulator/QyvNoticeForm.h"

#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "simulator/EntryRules.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectFile.h"
#include "simulator/SubjectProfile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace simulator {

namespace {

QFont face(const QString& family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

QyvNoticeForm::QyvNoticeForm(QyvServices services, QWidget* parent)
    : platform::PictureWindow(services.pictures, QStringLiteral("QyvNoticeForm"), quillexCaption(),
                              {639, 453}, backgroundPicture(), parent),
      m_services(services)
{
    setupLabels();
    m_start = addPictureButton(QStringLiteral("QyvCmd"), {176, 392, 284, 49});
    // No pressed face: a press leaves the face as it is, a release shows the normal one.
    m_start->setPictures(QStringLiteral("Image\\TestOperFormNotice_1F_1.jpg"), QString());
    m_start->setHoverPicture(QStringLiteral("Image\\TestOperFormNotice_1F_2.jpg"));
    // Setting the pictures is followed by choosing one explicitly, so the button starts on its
    // normal face.
    m_start->setPicture(m_start->normalPicture());
    connect(m_start, &platform::PictureButton::mouseReleased, m_start,
            &platform::PictureButton::restoreNormalPicture);
    connect(m_start, &platform::PictureButton::clicked, this, &QyvNoticeForm::QyvCmd_Click);
}

void QyvNoticeForm::setupLabels()
{
    const auto& gm = m_services.gm;
    // The subject's wording is worked out once here and spread over Label1, Label2, Label4 and the
    // three question lines.
    const NoticeTexts texts = noticeTexts(gm.profile());
    const QString kai = QStringLiteral("楷体_GB2312");
    const QString song = QStringLiteral("宋体");
    const QString hei = QStringLiteral("黑体");
    // One row per label, applied by the loop below. A new label needs only a new row, but its
    // colour must be a name that a style sheet understands.
    const struct {
        const char* name = nullptr;
        QRect rect;  // an empty size: sized by its text
        QFont font;
        const char* colour = nullptr;
        Qt::Alignment align;
        QString text;
    } labels[] = {
        {"Label8",
         {13, 24, 281, 33},
         face(kai, 21.75, true),
         "white",
         Qt::AlignHCenter,
         QStringLiteral("Kavrin")},
        {"Label15", {299, 32, 0, 0}, face(kai, 14.25, true), "white", Qt::AlignHCenter, gm.SubjectTitle},
        {"Label9",
         {493, 24, 129, 33},
         face(kai, 21.75, true),
         "white",
         Qt::AlignHCenter,
         QStringLiteral("上机考试")},
        {"Label10",
         {256, 64, 129, 33},
         face(kai, 21.75, true),
         "white",
         Qt::AlignHCenter,
         QStringLiteral("考试须知")},
        {"TestLoginID",
         {72, 120, 225, 17},
         face(song, 12),
         "black",
         Qt::AlignLeft,
         QStringLiteral("准考证号: ") + gm.TicketNumber},
        {"Label1", {336, 121, 193, 17}, face(hei, 10.5), "red", Qt::AlignLeft, texts.label1},
        {"Label3",
         {72, 140, 113, 17},
         face(hei, 10.5),
         "black",
         Qt::AlignLeft,
         QStringLiteral("姓名：练习者")},
        {"Label2", {72, 167, 489, 17}, face(song, 12), "black", Qt::AlignLeft, texts.label2},
        {"Label4", {72, 192, 473, 17}, face(song, 12), "black", Qt::AlignLeft, texts.label4},
        {"Label5", {96, 216, 473, 17}, face(song, 12), "black", Qt::AlignLeft, texts.questions[0]},
        {"Label6", {96, 240, 473, 17}, face(song, 12), "black", Qt::AlignLeft, texts.questions[1]},
        {"Label7", {96, 264, 473, 17}, face(song, 12), "black", Qt::AlignLeft, texts.questions[2]},
    };
    for (const auto& l : labels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QString::fromLatin1(l.name));
        label->setFont(l.font);
        // The table gives the horizontal alignment only; vertical centring is added here for each
        // row.
        label->setAlignment(l.align | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // A label without tracking swallows moves made with no button down. With it they pass on
        // to the page, whose mouseMoveEvent then takes the start button out of its hover face.
        label->setMouseTracking(true);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(l.colour)));
        // A zero width means the text decides the size. Label15 is {299, 32, 0, 0}: it is fitted
        // to the subject title first and then moved to 299, 32.
        if (l.rect.width() > 0) {
            label->setGeometry(l.rect);
        } else {
            label->adjustSize();
            label->move(l.rect.topLeft());
        }
        // A subject whose texts leave a line empty gets a hidden label there, and the other lines
        // keep their places.
        if (l.text.isEmpty())
            label->hide();
    }
}

// Reached when the pointer is off the button, so its normal face can come back.
void QyvNoticeForm::mouseMoveEvent(QMouseEvent* event)
{
    m_start->restoreNormalPicture();
    QWidget::mouseMoveEvent(event);
}

void QyvNoticeForm::QyvCmd_Click()
{
    auto& gm = m_services.gm;
    auto& windows = m_services.windows;
    gm.EndDevelopmentTool(m_services.processes);

    // The topic window is modal, so the steps below wait until it has been dealt with; it is then
    // unloaded by name.
    windows.showModal(QStringLiteral("QyvTopicForm"));
    windows.unload(QStringLiteral("QyvTopicForm"));

    // An empty result means the count could not be read. It is tested before it is dereferenced
    // for settlePaper, and nothing has been stored by then.
    const auto count = gm.ReadPaperCount(subjectfile::handFilePath());
    if (!count) {
        gm.showDataFileError();
        // The entry and login pages are gone and the start form is hidden:
        // the start form comes back.
        windows.unload(objectName());
        windows.show(QStringLiteral("QyvMain"));
        return;
    }
    // The choice rests on the fixed-paper flag and number, the count just read and the random
    // source.
    const qint32 paper = settlePaper(gm.FixedPaperChosen, gm.FixedPaperNumber, *count, m_services.random);
    // Ticket and paper are saved together as one value, and PaperNumber is set as well, before the
    // test window is shown.
    gm.SaveTestOperTopicID(testOperValue(gm.TicketNumber, paper));
    gm.PaperNumber = paper;

    windows.unload(objectName());
    // Hidden first: a test window that cannot prepare its folder shows it again.
    windows.hide(QStringLiteral("QyvMain"));
    windows.show(QStringLiteral("QyvSubjectForm"));
    windows.unload(QStringLiteral("QyvLoginForm"));
}

void QyvNoticeForm::closeEvent(QCloseEvent* event)
{
    // The start form is hidden while this page is up: a close request from
    // outside goes back to it, as the page's quit button does.
    event->ignore();
    // With the event ignored, Qt does not close the window itself; the registry takes the page
    // away and then brings the start form back.
    m_services.windows.unload(objectName());
    m_services.windows.show(QStringLiteral("QyvMain"));
}

}  // namespace simulator
