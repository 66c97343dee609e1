/*
 * Lets the candidate pick a fill-in question from a list and type its answers into up to four
 * boxes. The boxes hold only the question on show; m_store keeps the texts of all questions.
 * Changing question therefore has a fixed order: SaveBlankAnswers copies the boxes out under the
 * old CurBlank, CurBlank changes, and GotoBlankTopic selects the list row and refills the boxes.
 * Going back and closing save in the same way before the window hides.
 */
#include "simulator/written/QyvCmFrm.h"

#include "platform/CopyGuardedBox.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"
#include "simulator/GerneralModule.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace simulator {

using platform::twipsRect;
using platform::twipsToPixels;
using written::fillQuestionBox;
using written::paperStore;
using written::pointFont;
using written::Section;
using written::sectionCount;

QyvCmFrm::QyvCmFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvCmFrm"), QSize(800, 600), QStringLiteral("WrittenBlank.jpg"))
{
    setFont(pointFont(QStringLiteral("宋体"), 12));
    m_goBack = addPictureButton(QStringLiteral("GoBack"), QStringLiteral("ChReturn"),
                                QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_goBack, &platform::PictureButton::clicked, this, &QyvCmFrm::GoBack_Click);

    m_topicBox = new platform::CopyGuardedBox(this);
    m_topicBox->setObjectName(QStringLiteral("CompleTopicRichTextBox"));
    m_topicBox->setGeometry(twipsRect(60, 600, 8430, 6735));
    m_topicBox->setReadOnly(true);
    new platform::CtrlCGuard(m_topicBox, platform::CtrlCGuard::KeyDownAndUp);

    m_testList = new QTreeWidget(this);
    m_testList->setObjectName(QStringLiteral("TestList"));
    platform::copyNothing(*m_testList);
    m_testList->setGeometry(twipsRect(8550, 600, 3375, 8295));
    m_testList->setRootIsDecorated(false);
    // The list's columns are wider than the list itself: in the window's
    // 12-point face the question numbers would run past its right edge.
    m_testList->setFont(pointFont(QStringLiteral("宋体"), 9));
    m_testList->setHeaderLabels({QStringLiteral("题型"), QStringLiteral("题目")});
    m_testList->setColumnWidth(0, twipsToPixels(2540));
    m_testList->setColumnWidth(1, twipsToPixels(2540));
    // The click signal below covers the mouse alone; the filter catches key releases, so that
    // moving through the list with the keyboard changes the question too.
    m_testList->installEventFilter(this);
    // itemClicked is not sent when code selects a row, so setCurrentItem in GotoBlankTopic does
    // not lead back into chooseSelectedQuestion.
    connect(m_testList, &QTreeWidget::itemClicked, this, [this] { chooseSelectedQuestion(); });

    const int labelTops[] = {7560, 7920, 8280, 8640};
    const int boxTops[] = {7440, 7800, 8160, 8520};
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        label->setGeometry(twipsRect(120, labelTops[k], 375, 255));
        QFont f = pointFont(QStringLiteral("Arial"), 12, true);
        f.setItalic(true);
        label->setFont(f);
        label->setVisible(false);
        m_labels[size_t(k)] = label;
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("CompleText%1").arg(k + 1));
        box->setGeometry(twipsRect(480, boxTops[k], 7935, k == 0 ? 360 : 375));
        box->setVisible(false);
        m_boxes[size_t(k)] = box;
    }

    // Load.
    auto& gm = m_services.gm;
    // CurBlank is set and the list built before GotoBlankTopic, which selects a row of that list
    // and reads m_store, sized in buildList.
    gm.CurBlank = 1;
    const int b = countRows();
    gm.BlankCount = qint16(b);
    buildList(b);
    GotoBlankTopic();
    fillQuestionBox(gm, Section::Blank, m_topicBox);
}

int QyvCmFrm::countRows() const
{
    return sectionCount(m_services.gm, Section::Blank);
}

void QyvCmFrm::buildList(int questions)
{
    m_testList->clear();
    // Replaces all stored answers with empty ones, so a rebuild starts from a blank sheet; a
    // negative count gives an empty store.
    m_store.assign(size_t(qMax(0, questions)), {});
    // The tree given as parent owns the items, and clear deletes them. chooseSelectedQuestion
    // reads the number back out of the second column, so a change to the wording there has to be
    // matched in that method.
    for (int n = 1; n <= questions; ++n)
        new QTreeWidgetItem(m_testList, {QStringLiteral("填空题"),
                                         QStringLiteral("第 ") + QString::number(n) + QStringLiteral(" 题")});
}

// Must run while CurBlank still names the question whose text is in the boxes; after a change of
// CurBlank the text would land under another question. Only the m_inUse visible boxes are copied.
void QyvCmFrm::SaveBlankAnswers()
{
    const qint32 n = m_services.gm.CurBlank;
    if (n < 1 || n > qint32(m_store.size()))
        return;
    for (int k = 0; k < m_inUse; ++k)
        m_store[size_t(n - 1)][size_t(k)] = m_boxes[size_t(k)]->text();
}

void QyvCmFrm::GotoBlankTopic()
{
    const qint32 n = m_services.gm.CurBlank;
    // With an empty list CurBlank is still 1, so the row is checked before it is selected; the
    // boxes are refreshed either way.
    if (n >= 1 && n <= m_testList->topLevelItemCount())
        m_testList->setCurrentItem(m_testList->topLevelItem(n - 1));
    ShowBlankTopic();
}

void QyvCmFrm::ShowBlankTopic()
{
    auto& gm = m_services.gm;
    const qint32 n = gm.CurBlank;
    int e = 0;
    int s = 0;
    // Without a connection, or when the lookup yields no row, e stays 0 and all labels and boxes
    // are hidden.
    if (gm.DbConnection) {
        const auto row = paperStore(gm).blankRow(gm.FixedPaperNumber, n);
        if (row && row.value()) {
            e = row.value()->Empty_Number;
            s = row.value()->Space_ID;
        }
    }
    // A number of blanks outside 1 to 4 counts as none. SaveBlankAnswers uses the same m_inUse, so
    // what is saved matches what is shown.
    m_inUse = e >= 1 && e <= 4 ? e : 0;
    for (int k = 0; k < 4; ++k) {
        // Labels count on from Space_ID: with a Space_ID of 7 and two blanks, the visible labels
        // read 7 and 8.
        m_labels[size_t(k)]->setText(QString::number(s + k));
        m_labels[size_t(k)]->setVisible(k < m_inUse);
        m_boxes[size_t(k)]->setVisible(k < m_inUse);
        m_boxes[size_t(k)]->setText(storedAnswer(n, k + 1));
    }
}

// Both numbers count from 1. Anything out of range gives an empty string, which ShowBlankTopic
// puts straight into the box.
QString QyvCmFrm::storedAnswer(int question, int blank) const
{
    if (question < 1 || question > int(m_store.size()) || blank < 1 || blank > 4)
        return QString();
    return m_store[size_t(question - 1)][size_t(blank - 1)];
}

void QyvCmFrm::chooseSelectedQuestion()
{
    QTreeWidgetItem* item = m_testList->currentItem();
    // The current row can be unselected, for instance after a Ctrl+click on it; the question on
    // show then stays.
    if (!item || !item->isSelected())
        return;
    SaveBlankAnswers();
    const QString text = item->text(1);
    // Cuts the two characters before the number and the two after it: "第 12 题" has 6 characters,
    // so mid(2, 2) gives "12".
    m_services.gm.CurBlank = text.mid(2, text.size() - 4).toInt();
    GotoBlankTopic();
}

void QyvCmFrm::Form_Activate()
{
    auto& gm = m_services.gm;
    if (gm.RebuildSheets != 1)
        return;
    gm.CurBlank = 1;
    const int b = countRows();
    gm.BlankCount = qint16(b);
    // The boxes are not saved first: the store is emptied here, and GotoBlankTopic then overwrites
    // the boxes from it.
    buildList(b);
    GotoBlankTopic();
    gm.RebuildSheets = 0;
}

void QyvCmFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    WrittenForm::changeEvent(event);
}

void QyvCmFrm::GoBack_Click()
{
    // Text typed since the last change of question exists only in the boxes, so it is copied to
    // the store before leaving.
    SaveBlankAnswers();
    hide();
    m_services.gm.WrittenPage = 2;
    m_services.windows.show(QStringLiteral("QyvPenForm"));
}

void QyvCmFrm::refuseClose()
{
    SaveBlankAnswers();
    hide();
    written::markBarHidden(m_services.windows);
}

void QyvCmFrm::formUnload()
{
    m_services.windows.unload(QStringLiteral("QyvTipForm"));
}

void QyvCmFrm::restorePictures()
{
    m_goBack->restoreNormalPicture();
}

bool QyvCmFrm::eventFilter(QObject* watched, QEvent* event)
{
    // By the time the key is released, the list has already moved its current row on the key
    // press. Any other key saves and reloads the same question. The event is still passed on
    // below.
    if (watched == m_testList && event->type() == QEvent::KeyRelease)
        chooseSelectedQuestion();
    return WrittenForm::eventFilter(watched, event);
}

}  // namespace simulator
