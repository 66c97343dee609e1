/*
 * Marks the written paper and shows the result beside the questions and their analysis.
 * Construction does the whole job: it builds the widgets, gathers paper rows and answers, lets
 * scorePaper judge them, fills the list and removes the cover window. The list and m_scored.rows
 * match row for row, so a list index is enough for ShowTopicInfo to find the question and read its
 * texts. Unlike the base form, this window unloads on every close, and its unload clears the Temp
 * folder, resets the test's counters and brings the main window back.
 */
#include "simulator/written/QyvScFrm.h"

#include "platform/CopyGuardedBox.h"
#include "platform/FolderGuard.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"
#include "simulator/GerneralModule.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/written/QyvChFrm.h"
#include "simulator/written/QyvCmFrm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace simulator {

using platform::twipsRect;
using platform::twipsToPixels;
using written::kBlue;
using written::kRed;
using written::paperStore;
using written::pointFont;
using written::Section;
using written::sectionCount;
using written::setTextColour;

QyvScFrm::QyvScFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvScFrm"), QSize(800, 600), QStringLiteral("WrittenScore.jpg"))
{
    setFont(pointFont(QStringLiteral("Arial"), 10.5));
    const auto heading = [this](const QString& name, const QString& text, int left, int top) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setFont(pointFont(QStringLiteral("微软雅黑"), 12));
        setTextColour(label, Qt::white);
        label->move(twipsToPixels(left), twipsToPixels(top));
        // Sized only after the font is set, because the text's extent depends on it.
        label->adjustSize();
        return label;
    };
    heading(QStringLiteral("Label2"), QStringLiteral("评分结果"), 120, 615);
    heading(QStringLiteral("Label1"), QStringLiteral("总分："), 2040, 615);
    m_label3 = heading(QStringLiteral("Label3"), QStringLiteral("题目文件"), 5660, 615);
    m_label4 = heading(QStringLiteral("Label4"), QStringLiteral("解析"), 5660, 4680);
    m_scoreLabel = new QLabel(this);
    m_scoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    m_scoreLabel->setFont(pointFont(QStringLiteral("微软雅黑"), 14.25, true));
    setTextColour(m_scoreLabel, kRed);
    m_scoreLabel->move(twipsToPixels(3000), twipsToPixels(600) - 4);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ScoreListView"));
    platform::copyNothing(*m_list);
    m_list->setGeometry(twipsRect(80, 930, 5415, 7935));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("题目类型"), QStringLiteral("题号"), QStringLiteral("分值"),
                             QStringLiteral("单项得分"), QStringLiteral("标准答案"),
                             QStringLiteral("考生答案")});
    const int widths[] = {1589, 1075, 1075, 1605, 1781, 1781};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, twipsToPixels(widths[c]));
    m_list->installEventFilter(this);
    // Top-level indexes count from 0 and ShowTopicInfo counts from 1, so the first row is passed
    // as 1. An index of -1 would become 0, which is refused there.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTopicInfo(m_list->indexOfTopLevelItem(item) + 1); });

    m_divider = new QPushButton(this);
    m_divider->setObjectName(QStringLiteral("Command1"));
    m_divider->setGeometry(twipsRect(5495, 950, 90, 7935));
    m_divider->setCursor(Qt::SplitHCursor);
    // The divider is an ordinary button; its mouse moves reach moveDivider through eventFilter.
    m_divider->installEventFilter(this);

    m_topicText = new platform::CopyGuardedBox(this);
    m_topicText->setObjectName(QStringLiteral("TopicRichText"));
    m_topicText->setGeometry(twipsRect(5560, 960, 6360, 3735));
    m_topicText->setReadOnly(true);
    new platform::CtrlCGuard(m_topicText, platform::CtrlCGuard::TypedAndKeyUp);
    m_resultText = new platform::CopyGuardedBox(this);
    m_resultText->setObjectName(QStringLiteral("ResultRichText"));
    m_resultText->setGeometry(twipsRect(5560, 5040, 6360, 3855));
    m_resultText->setReadOnly(true);
    new platform::CtrlCGuard(m_resultText, platform::CtrlCGuard::TypedAndKeyUp);

    m_offPicture = addPictureButton(QStringLiteral("OffPicture"), QStringLiteral("ChReturn"),
                                    QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_offPicture, &platform::PictureButton::clicked, this, &QyvScFrm::OffPicture_Click);

    // The list and the total are complete before the cover goes away.
    scoreAndList();
    releaseCover();
}

// Fills paper and answers in step, so that entry i - 1 of both belongs to question i. The record
// count serves as the highest TiID, which means the questions of a paper must be numbered from 1
// without gaps. Without a database both stay empty and scorePaper has no questions to mark.
void QyvScFrm::scoreAndList()
{
    auto& gm = m_services.gm;
    written::PaperRows paper;
    written::HandedInAnswers answers;
    const int c = sectionCount(gm, Section::Choice);
    const int b = sectionCount(gm, Section::Blank);
    // The sheets hold the answers; one the candidate never opened is loaded hidden for the reading.
    auto* cm = qobject_cast<QyvCmFrm*>(m_services.windows.load(QStringLiteral("QyvCmFrm")));
    // Saving comes before the storedAnswer calls below, which read the store and not the boxes.
    if (cm)
        cm->SaveBlankAnswers();
    auto* ch = qobject_cast<QyvChFrm*>(m_services.windows.load(QStringLiteral("QyvChFrm")));
    if (gm.DbConnection) {
        const auto store = paperStore(gm);
        for (int i = 1; i <= c; ++i) {
            const auto row = store.choiceRow(gm.FixedPaperNumber, i);
            // A failed query and a question absent from the table both become an empty slot. The
            // slot has to be there, or every later question would be paired with the wrong answer.
            paper.choice.push_back(row ? row.value() : std::nullopt);
            answers.letters.push_back(ch ? ch->chosenLetter(i) : QString());
        }
        for (int h = 1; h <= b; ++h) {
            const auto row = store.blankRow(gm.FixedPaperNumber, h);
            paper.blank.push_back(row ? row.value() : std::nullopt);
            std::array<QString, 4> typed;
            // All four blanks are copied, whatever the number the question really has. Without a
            // fill-in sheet they are empty texts.
            for (int k = 1; k <= 4; ++k)
                typed[size_t(k - 1)] = cm ? cm->storedAnswer(h, k) : QString();
            answers.blanks.push_back(typed);
        }
    }
    m_scored = written::scorePaper(paper, answers);

    for (const written::ScoreRow& row : m_scored.rows) {
        auto* item = new QTreeWidgetItem(m_list);
        // A heading has text in the first column only and no verdict to colour, so it is set in
        // bold and the rest is skipped.
        if (row.heading) {
            item->setText(0, row.columns[0]);
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            continue;
        }
        for (int col = 0; col < 6; ++col)
            item->setText(col, row.columns[size_t(col)]);
        item->setForeground(0, row.right ? kBlue : kRed);
    }
    platform::clearChoice(m_list);
    m_scoreLabel->setText(m_scored.total.text());
    // The label was created without text, so it gets its fitting size only now that the total is
    // known.
    m_scoreLabel->adjustSize();
}

void QyvScFrm::releaseCover()
{
    auto* cover = qobject_cast<QyvScreenForm*>(m_services.windows.loaded(QyvScreenForm::name()));
    if (!cover)
        return;
    // mark() has to come before the unload, which hands the cover over for deletion.
    cover->mark();
    m_services.windows.unload(QyvScreenForm::name());
}

// The row counts from 1 and includes the headings, so row 1 is m_scored.rows[0]. A number out of
// range leaves the boxes as they are, while a heading or an absent database leaves them empty.
void QyvScFrm::ShowTopicInfo(int row)
{
    if (row < 1 || row > int(m_scored.rows.size()))
        return;
    const written::ScoreRow& r = m_scored.rows[size_t(row - 1)];
    m_topicText->clear();
    m_resultText->clear();
    auto& gm = m_services.gm;
    if (r.heading || !gm.DbConnection)
        return;
    const auto store = paperStore(gm);
    if (r.section == Section::Choice) {
        const auto q = store.choiceRow(gm.FixedPaperNumber, r.number);
        // The first test catches a failed query, the second a question that is not in the table.
        // Either way both boxes stay cleared.
        if (q && q.value()) {
            platform::showRichText(m_topicText, q.value()->Question_Name);
            platform::showRichText(m_resultText, q.value()->Analysis);
        }
    } else {
        const auto q = store.blankRow(gm.FixedPaperNumber, r.number);
        if (q && q.value()) {
            platform::showRichText(m_topicText, q.value()->Question_Name);
            platform::showRichText(m_resultText, q.value()->Analysis);
        }
    }
}

void QyvScFrm::moveDivider(int dx)
{
    // The list and the boxes keep a width of at least 0.
    dx = qMax(dx, -m_list->width());
    // With a list 300 pixels wide and boxes of 400, a dx of -350 becomes -300 and a dx of 450
    // becomes 400.
    dx = qMin(dx, qMin(m_topicText->width(), m_resultText->width()));
    if (dx == 0)
        return;
    m_divider->move(m_divider->x() + dx, m_divider->y());
    // The boxes move by dx and give up the same width, so their right edges stay in place: x 370
    // and width 424 with a dx of 30 become 400 and 394, both ending at 794.
    for (QWidget* w : {static_cast<QWidget*>(m_topicText), static_cast<QWidget*>(m_resultText)})
        w->setGeometry(w->x() + dx, w->y(), w->width() - dx, w->height());
    m_label3->move(m_label3->x() + dx, m_label3->y());
    m_label4->move(m_label4->x() + dx, m_label4->y());
    m_list->resize(m_list->width() + dx, m_list->height());
}

void QyvScFrm::OffPicture_Click()
{
    // Only asks for the close; closeEvent and formUnload do the rest, so leaving by another way
    // has the same effect.
    close();
}

void QyvScFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The registry deletes the window later, so it is still alive when this handler returns.
    // formUnload runs at that deletion.
    m_services.windows.unload(objectName());
}

void QyvScFrm::formUnload()
{
    auto& gm = m_services.gm;
    // Removed without following links; a folder that cannot be removed ends nothing.
    platform::DeleteFolderTree(m_services.folders, gm.paths().path(QStringLiteral("Temp")));
    const QString& code = gm.SubjectCode;
    const bool long_ = code == u"SJ" || code == u"WL" || code == u"XX";
    // SJ, WL and XX get 7200 seconds when OperMode is 0 and 3600 in the other modes. Every other
    // subject gets 5400 seconds, whatever the mode.
    gm.RemainSeconds = long_ ? (gm.OperMode == 0 ? 7200 : 3600) : 5400;
    gm.CurChoice = 0;
    gm.CurBlank = 0;
    // Every close brings the start form back, not only the return button.
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvScFrm::restorePictures()
{
    m_offPicture->restoreNormalPicture();
}

bool QyvScFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_divider && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The position is measured from the divider's own left edge. Moving the divider by it
        // brings that edge under the pointer, so the next event reports only the new distance: an
        // edge at 366 with the pointer 7 pixels in goes to 373.
        if (move->buttons() == Qt::LeftButton)
            moveDivider(qRound(move->position().x()));
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        QTreeWidgetItem* item = m_list->currentItem();
        // The arrow keys change the row without a click, so the release of a key shows the
        // question too. The current item need not be selected, and an unselected one must not open
        // a question.
        if (item && item->isSelected())
            ShowTopicInfo(m_list->indexOfTopLevelItem(item) + 1);
    }
    return WrittenForm::eventFilter(watched, event);
}

}  // namespace simulator
