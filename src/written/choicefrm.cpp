/*
 * Runs one written paper from loading to leaving: it shows the text, collects answers on a
 * scrolling card, counts down the time, marks, saves and files wrong items in the error book.
 * Clicks, typing and focus changes go into m_model, and the card's looks are drawn from what the
 * model reports back. The mark button and the countdown both end in mark(), which fills the result
 * list, enables the answers and error book buttons and saves. Leaving passes through mayLeave()
 * and closePaper(), whether it starts from a button or from a close event.
 */
#include "written/choicefrm.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/SingleLineBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WheelWindowProc.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "written/PaperWindow.h"
#include "written/SaveGradedPaper.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

namespace written {

namespace {

const QString kFormName = QStringLiteral("choicefrm");
const QString kCaption = QStringLiteral("Kavrin_笔试");
const QColor kCardColour(182, 203, 237);

}  // namespace

// The paper is read before the card and the result list are built, because their sizes and rows
// come from its counts. m_layout starts empty and is replaced once those counts are known. The
// order of the setup calls matters too: the buttons connect to the result list, and the items need
// the card as their parent.
choicefrm::choicefrm(ChoiceFormDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps), m_layout(0, {}),
      m_countdown(deps.module.RemainSeconds)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Kavrin"));
    setupWindow();
    m_countdown.start();
    // No item is current on a new paper. Both values are passed to the model below, so they are
    // reset first.
    m_deps.module.CurChoice = -1;
    m_deps.module.CurBlank = -1;

    std::optional<state::PenPaperStore> store;
    if (m_deps.module.DbConnection) {
        auto opened =
            state::PenPaperStore::forSubject(*m_deps.module.DbConnection, m_deps.module.SubjectCode);
        if (opened)
            store = opened.value();
    }
    // TopicID is read here and kept as m_paper.th; marking and the error book use that copy, so
    // they stay on this set if TopicID changes. When no store could be opened the paper has no
    // items, and the window still comes up with an empty card.
    m_paper = loadPenPaper(store ? &*store : nullptr, m_deps.module.TopicID);
    m_layout = CardLayout(int(m_paper.choiceItems.size()), m_paper.boxesPerItem);
    m_model = std::make_unique<PaperModel>(
        int(m_paper.choiceItems.size()), state::blankToItemTable(m_paper.boxesPerItem),
        int(m_paper.fillInItems.size()), m_deps.module.CurChoice, m_deps.module.CurBlank);

    setupPaperControls();
    setupCard();
    setupButtons();
    m_bt->setText(state::paperTitle(m_paper.th, m_deps.module.PenPaperCount, m_deps.module.YearPaperNames));
    buildChoiceItems();
    buildFillInItems();
    buildResultList();
    m_wb->setPlainText(paperText(m_paper.choiceTexts(), m_paper.fillInTexts()));
    platform::showFromStart(m_wb);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &choicefrm::tick);
    m_timer->start();
}

choicefrm::~choicefrm() = default;

void choicefrm::setupWindow()
{
    shapeWindow(*this, m_deps.pictures, 12000, 9000, img("背景.bmp"));
    m_background = m_deps.pictures.picture(img("答题解析(背景).gif"));
    new platform::WindowDrag(this, platform::DragVariant::Background);
}

void choicefrm::setupPaperControls()
{
    m_wb = addReadingBox(this, QStringLiteral("wb"), QRect(360, 720, 7650, 7330));
    m_wb->setFont(face("宋体", 10.5));

    m_picture2 = new QWidget(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setGeometry(platform::twipsRect(350, 720, 7390, 370));
    setBackground(m_picture2, QColor(0x1f, 0x4f, 0x9f));
    m_bt = new QLabel(m_picture2);
    m_bt->setObjectName(QStringLiteral("BT"));
    // The title stands in the strip: this face's line is taller than the
    // strip leaves below the designed top of 120, so it is centred in the strip.
    m_bt->setGeometry(platform::twipsRect(120, 0, 6855, 370));
    m_bt->setFont(face("黑体", 12));
    m_bt->setAlignment(Qt::AlignCenter);
    setTextColour(m_bt, Qt::white);

    m_lv = new QTreeWidget(this);
    m_lv->setObjectName(QStringLiteral("lv"));
    platform::copyNothing(*m_lv);
    m_lv->setGeometry(platform::twipsRect(7440, 720, 4245, 7380));
    m_lv->setRootIsDecorated(false);
    m_lv->setColumnCount(4);
    m_lv->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("标准答案"), QStringLiteral("考生答案"),
                           QStringLiteral("对错")});
    // The columns take 3930 of the list's 4245 twips, which leaves 315 at the right.
    const int widths[] = {930, 1150, 1150, 700};
    for (int c = 0; c < 4; ++c)
        m_lv->setColumnWidth(c, platform::twipsToPixels(widths[c]));
    m_lv->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    // With its check box "第40题" fits the 930-twip column only in a face this size.
    QFont listFont = m_lv->font();
    listFont.setPixelSize(11);
    m_lv->setFont(listFont);
    m_lv->hide();

    m_timeleft = new QLabel(QStringLiteral("剩余时间："), this);
    m_timeleft->setObjectName(QStringLiteral("timeleft"));
    m_timeleft->setGeometry(platform::twipsRect(7080, 8310, 2895, 375));
    m_timeleft->setFont(face("黑体", 12));
    // The score's place lies within the time label's, 7080 to 9975 twips. The two do not clash
    // while the paper is being answered because the score is hidden until marking, when the time
    // gives way to a short text.
    m_scoreLabels = addScoreLabels(this, QPoint(8280, 8310), QRect(9000, 8280, 1000, 375));
}

void choicefrm::setupCard()
{
    m_picture4 = new QWidget(this);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    m_picture4->setGeometry(platform::twipsRect(8040, 720, 3645, 7370));
    setBackground(m_picture4, kCardColour);

    // The card can be taller than its frame Picture4. As a child it is clipped to the frame, and
    // scrolling is done by moving the whole card inside it. Its height comes from m_layout, which
    // must already describe the loaded paper.
    m_card = new QWidget(m_picture4);
    m_card->setObjectName(QStringLiteral("Picture1"));
    m_card->setGeometry(0, 0, platform::twipsToPixels(CardLayout::kWidth),
                        platform::twipsToPixels(m_layout.height()));
    setBackground(m_card, kCardColour);
    m_card->installEventFilter(this);

    m_vscroll = addCardScrollBar(m_picture4, 3360, m_layout.scrollMaximum(), this);
    connect(m_vscroll, &QScrollBar::valueChanged, this, &choicefrm::scrollCard);
    m_wheel = new platform::WheelWindowProc(this);

    auto* label5 = new QLabel(QStringLiteral("答题卡"), m_card);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setGeometry(platform::twipsRect(1060, 20, 1215, 375));
    label5->setFont(face("宋体", 15));
    label5->setAlignment(Qt::AlignCenter);
    auto* label2 = new QLabel(QStringLiteral("选择题"), m_card);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->move(px(QPoint(120, 360)));
    label2->setFont(face("宋体", 12));
    label2->adjustSize();
    auto* label3 = new QLabel(QStringLiteral("填空题"), m_card);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->move(px(QPoint(120, m_layout.fillInHeadingTop())));
    label3->setFont(face("宋体", 12));
    label3->adjustSize();
    // A bar that already stands at 0 sends no valueChanged, so the card is put in its first
    // position by a direct call.
    scrollCard(0);
}

platform::PictureButton* choicefrm::addButton(const QString& name, int left, int top, const QString& normal,
                                              const QString& pressed)
{
    auto* button = addPictureButton(m_deps.pictures, this, name, QPoint(left, top), normal, pressed);
    // Pressing a button takes the focus, as a picture box does, so a box
    // that had it reports losing it first.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

void choicefrm::setupButtons()
{
    m_zidongpingfen =
        addButton(QStringLiteral("zidongpingfen"), 480, 8160, img("自动评分1-1.bmp"), img("自动评分1-2.bmp"));
    m_daanfenxi =
        addButton(QStringLiteral("daanfenxi"), 2040, 8160, img("答案分析1-1.bmp"), img("答案分析1-2.bmp"));
    m_daanfenxi->setPicture(img("答案分析3.bmp"));
    m_daanfenxi->setEnabled(false);
    m_biaojigaiti =
        addButton(QStringLiteral("biaojigaiti"), 3600, 8160, img("标记该题1-1.bmp"), img("标记该题1-2.bmp"));
    auto* back = addButton(QStringLiteral("Picture3"), 5160, 8160, img("返回1-2(笔试解析).bmp"),
                           img("返回2-2(笔试解析).bmp"));
    m_cuotiku =
        addButton(QStringLiteral("cuotiku"), 10080, 8160, img("加入错题库1-1.bmp"), img("加入错题库1-2.bmp"));
    // Stays off until mark() has run, since the ticks that choose what to file are set from the
    // marking.
    m_cuotiku->setEnabled(false);
    greyWhileDisabled(m_cuotiku);
    auto* minimise = addButton(QStringLiteral("zuixiaohua"), 10610, 200, img("OO2.bmp"), img("OO1.bmp"));
    auto* close = addButton(QStringLiteral("guanbi"), 11190, 200, img("PP2.bmp"), img("PP1.bmp"));

    connect(m_zidongpingfen, &platform::PictureButton::clicked, this, &choicefrm::mark);
    connect(m_biaojigaiti, &platform::PictureButton::clicked, this, &choicefrm::flagItem);
    connect(m_daanfenxi, &platform::PictureButton::clicked, this,
            [this] { m_deps.windows.show(QStringLiteral("answerfrm")); });
    connect(m_cuotiku, &platform::PictureButton::clicked, this, &choicefrm::addToErrorBook);
    connect(m_lv, &QTreeWidget::itemChanged, this, &choicefrm::tickSection);
    connect(back, &platform::PictureButton::clicked, this, &choicefrm::leave);
    connect(close, &platform::PictureButton::clicked, this, &choicefrm::leave);
    connect(minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
}

void choicefrm::buildChoiceItems()
{
    const int c = int(m_paper.choiceItems.size());
    // Index 0 is made as well, so that m_choiceNumbers[i] and m_letters[i] belong to item i
    // counted from 1. The event filter therefore starts its search at 1.
    for (int i = 0; i <= c; ++i) {
        const ChoiceControls controls = addChoiceControls(m_card, i, this);
        applyLook(controls.number, NumberLook::Plain);
        m_choiceNumbers.push_back(controls.number);
        m_letters.push_back(controls.letters);
    }
}

void choicefrm::buildFillInItems()
{
    const int f = int(m_paper.fillInItems.size());
    // Unlike the choice items, label L belongs to item L + 1, and the spare hidden one is at the
    // end: with three items, labels 0 to 2 show 1 to 3 and label 3 is hidden.
    for (int L = 0; L <= f; ++L) {
        auto* label = new QLabel(QString::number(L + 1), m_card);
        label->setObjectName(indexed("Label1", L));
        label->setGeometry(px(m_layout.itemLabel(L)));
        label->setVisible(L < f);
        applyLook(label, NumberLook::Plain);
        m_itemLabels.push_back(label);
    }
    const int b = m_layout.boxCount();
    // A paper without boxes still gets one, hidden, so m_boxes is not empty. Boxes count from 0
    // here and in the model.
    for (int k = 0; k < qMax(1, b); ++k) {
        auto* box = new QLineEdit(m_card);
        box->setObjectName(indexed("Text1", k));
        box->setGeometry(px(m_layout.box(k)));
        box->setVisible(k < b);
        box->installEventFilter(this);
        // The graded paper writes each answer as one line.
        platform::keepToOneLine(*box);
        // Each change of text goes straight to the model, so marking when the time runs out
        // includes what is being typed in a box that still has the focus.
        connect(box, &QLineEdit::textChanged, this,
                [this, k](const QString& text) { m_model->setBoxText(k, text); });
        m_boxes.push_back(box);
    }
}

// Builds the rows in the order the rest of the window counts on: heading, choice rows, heading,
// blank rows. With 40 choice rows and 15 blank rows, the headings are rows 0 and 41, the choices 1
// to 40 and the blanks 42 to 56.
void choicefrm::buildResultList()
{
    const auto heading = [](const QString& text) {
        auto* row = new QTreeWidgetItem(QStringList{text});
        QFont bold = row->font(0);
        bold.setBold(true);
        row->setFont(0, bold);
        return row;
    };
    QList<QTreeWidgetItem*> rows;
    rows << heading(QStringLiteral("选择题"));
    const int choiceRows = resultChoiceRows();
    for (int i = 1; i <= choiceRows; ++i)
        rows << new QTreeWidgetItem(QStringList{choiceRowName(i)});
    rows << heading(QStringLiteral("填空题"));
    const int blankRows = blankRowCount(m_layout.boxCount(), m_paper.blankKeys);
    for (int k = 1; k <= blankRows; ++k)
        rows << new QTreeWidgetItem(QStringList{blankRowName(k)});
    // Done before the rows enter the list. itemChanged is already connected, and a row set up
    // outside the list does not raise it.
    for (QTreeWidgetItem* row : rows) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        row->setTextAlignment(3, Qt::AlignCenter);
    }
    m_lv->addTopLevelItems(rows);
    platform::clearChoice(m_lv);
}

void choicefrm::setAnswersButton(bool enabled)
{
    m_daanfenxi->setEnabled(enabled);
    m_daanfenxi->setPicture(enabled ? img("答案分析1-1.bmp") : img("答案分析3.bmp"));
}

void choicefrm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// Sorts events by the watched control: scroll bar, card, answer boxes, then letters. Scroll bar
// events can be dropped here; the others are looked at and passed on, so the controls still handle
// them.
bool choicefrm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_vscroll) {
        if (cardScrollBarEvent(type, *m_wheel, this))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_card) {
        // A click on the card gives the focus to the scroll bar, and the wheel hook is installed
        // while the bar has it. It also takes the focus out of an answer box.
        if (type == QEvent::MouseButtonRelease)
            m_vscroll->setFocus(Qt::MouseFocusReason);
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        for (size_t k = 0; k < m_boxes.size(); ++k) {
            if (watched != m_boxes[k])
                continue;
            if (type == QEvent::FocusIn)
                m_model->boxFocused(int(k));
            else
                m_model->boxLeft(int(k));
            // Drawn after the model has been told, as the look depends on its new state. Several
            // boxes can belong to one item, so the model turns the box into its item.
            showFillInLook(m_model->itemOfBox(int(k)));
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t i = 1; i < m_letters.size(); ++i) {
            for (int l = 0; l < 4; ++l) {
                if (watched == m_letters[i][size_t(l)])
                    chooseLetter(int(i), l);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The letter drawn is the one the model reports afterwards, not the one clicked, so the screen
// cannot differ from the answer that is marked.
void choicefrm::chooseLetter(int item, int letter)
{
    m_model->chooseLetter(item, letter);
    showChosenLetter(m_letters[size_t(item)], m_model->chosenLetter(item));
    showChoiceLook(item);
}

void choicefrm::showChoiceLook(int item)
{
    if (item >= 1 && size_t(item) < m_choiceNumbers.size())
        applyLook(m_choiceNumbers[size_t(item)], m_model->choiceLook(item));
}

void choicefrm::showFillInLook(int item)
{
    // Items count from 1 and labels from 0, hence item - 1 below and the <= here. An item of 0 is
    // ignored.
    if (item >= 1 && size_t(item) <= m_itemLabels.size())
        applyLook(m_itemLabels[size_t(item - 1)], m_model->fillInLook(item));
}

// No item is named in the call to the model, so every number on the card is redrawn instead of a
// single one.
void choicefrm::flagItem()
{
    m_model->flag();
    for (int i = 1; i <= m_model->choiceCount(); ++i)
        showChoiceLook(i);
    for (int j = 1; j <= m_model->fillInCount(); ++j)
        showFillInLook(j);
}

// A heading's tick goes to every row of its section; the rows' own changes
// come back through itemChanged and must not spread again.
void choicefrm::tickSection(QTreeWidgetItem* row, int column)
{
    // Texts and marks written to columns 1 to 3 by fillResultList also raise itemChanged; the
    // check boxes are in column 0.
    if (m_ticking || column != 0)
        return;
    const int index = m_lv->indexOfTopLevelItem(row);
    const int blankHeading = resultChoiceRows() + 1;
    // This empty range stays for an ordinary row, so ticking one changes no other row.
    int first = 0;
    int last = -1;
    if (index == 0) {
        first = 1;
        last = blankHeading - 1;
    } else if (index == blankHeading) {
        first = blankHeading + 1;
        last = m_lv->topLevelItemCount() - 1;
    }
    m_ticking = true;
    const Qt::CheckState state = row->checkState(0);
    for (int r = first; r <= last; ++r)
        m_lv->topLevelItem(r)->setCheckState(0, state);
    m_ticking = false;
}

// The one place that gives the number of choice rows. Building the list, ticking a section and
// filing to the error book all find the second heading from it, so they agree on where the blanks
// begin.
int choicefrm::resultChoiceRows() const
{
    return choiceRowCount(int(m_paper.choiceItems.size()), m_paper.choiceKeys);
}

// Turns ticked rows back into numbers counted from 1 within their section. With the second heading
// at row 41, row 7 is choice 7 and row 43 is blank 2. Neither heading is filed, even when ticked.
void choicefrm::addToErrorBook()
{
    state::GerneralModule& gm = m_deps.module;
    const int blankHeading = resultChoiceRows() + 1;
    std::vector<int> choices;
    std::vector<int> blanks;
    for (int r = 1; r < m_lv->topLevelItemCount(); ++r) {
        if (r == blankHeading || m_lv->topLevelItem(r)->checkState(0) != Qt::Checked)
            continue;
        if (r < blankHeading)
            choices.push_back(r);
        else
            blanks.push_back(r - blankHeading);
    }
    if (choices.empty() && blanks.empty()) {
        gm.dialogs().message(QStringLiteral("对不起,当前没有题目能加入错题库"), kCaption,
                             platform::MsgIcon::Information);
        return;
    }
    // The item table only numbers the blanks' keys; points and items always
    // come from TWO_C_XZT and DA.
    const state::PenPaperStore store(*gm.DbConnection, QStringLiteral("TWO_C_XZT"));
    auto entries =
        state::errorBookEntries(store, m_paper.th, int(m_paper.choiceItems.size()), choices, blanks);
    // An error from gathering the entries is carried on as the filing result, so both steps share
    // the one failure message below.
    platform::Result<int> filed = entries ? state::ErrorBookStore(*gm.DbConnection).file(entries.value())
                                          : platform::Result<int>(entries.error());
    if (!filed) {
        gm.dialogs().message(QStringLiteral("加入错题库失败：") + filed.error().message, kCaption,
                             platform::MsgIcon::Exclamation);
        return;
    }
    gm.dialogs().message(QStringLiteral("加入错题库成功"), kCaption, platform::MsgIcon::Information);
}

void choicefrm::scrollCard(int value)
{
    m_card->move(0, platform::twipsToPixels(CardLayout::cardTop(value)));
}

void choicefrm::tick()
{
    if (isMarked())
        return;
    const bool timeUp = m_countdown.tick();
    m_timeleft->setText(m_countdown.text());
    if (timeUp)
        mark();
}

// Reached from the mark button and from tick() when the time is up; a second call returns at once.
// It freezes the window's state first, then gathers answers and keys, marks, fills the list and
// saves last.
void choicefrm::mark()
{
    if (isMarked())
        return;
    state::GerneralModule& gm = m_deps.module;
    gm.ChoicePoints = 0;
    gm.BlankPoints = 0;
    m_biaojigaiti->setEnabled(false);
    m_lv->show();
    m_lv->raise();
    m_timeleft->setText(QStringLiteral("已交卷"));
    m_timer->stop();
    // This is -610. The reading box shrinks from 7650 to 7040 twips and so ends at 7400, 40 short
    // of the list's left edge at 7440; at its full width it would run under the list. The title
    // strip loses the same amount.
    const int listWidth = 3735 - 4245 - 100;
    m_wb->resize(platform::twipsToPixels(7650 + listWidth), m_wb->height());
    m_picture2->resize(platform::twipsToPixels(7390 + listWidth), m_picture2->height());

    MarkingInput input;
    // Choice items are asked for from 1 and boxes from 0, as the model numbers them.
    for (int i = 1; i <= m_model->choiceCount(); ++i)
        input.choiceAnswers.push_back(m_model->choiceAnswer(i));
    for (int k = 0; k < m_model->boxCount(); ++k)
        input.blankAnswers.push_back(m_model->boxText(k));
    std::optional<state::PenPaperStore> store;
    if (gm.DbConnection) {
        auto opened = state::PenPaperStore::forSubject(*gm.DbConnection, gm.SubjectCode);
        if (opened)
            store = opened.value();
    }
    // The keys are read now, not when the paper loads. Without a store every key is nothing, but
    // the key lists keep their counted lengths and marking still runs.
    readMarkingKeys(store ? &*store : nullptr, m_paper, input);
    m_result = markPaper(input);
    gm.ChoicePoints = m_result->choicePoints;
    gm.BlankPoints = m_result->blankPoints;
    fillResultList();

    m_zidongpingfen->setEnabled(false);
    m_zidongpingfen->setPicture(img("自动评分3.bmp"));
    m_biaojigaiti->setPicture(img("标记该题3.bmp"));
    // Has to come before save(), which takes the score from the label's text.
    m_scoreLabels.show(m_result->score());
    setAnswersButton(true);
    m_cuotiku->setEnabled(true);
    m_cuotiku->setPicture(img("加入错题库1-1.bmp"));
    greyWhileDisabled(m_cuotiku);
    save();
}

// Copies the marked rows into the list built at the start and stops quietly if the list has fewer
// rows. Choices start at row 1 after the first heading; with 40 of them the blanks start at 40 + 2
// = 42, after the second.
void choicefrm::fillResultList()
{
    const auto fill = [this](const std::vector<MarkedRow>& rows, int firstRow) {
        for (size_t n = 0; n < rows.size(); ++n) {
            QTreeWidgetItem* row = m_lv->topLevelItem(firstRow + int(n));
            if (!row)
                return;
            const MarkedRow& marked = rows[n];
            row->setText(1, marked.key);
            row->setText(2, marked.answer);
            showMark(row, 3, marked.right);
            // Wrong rows arrive ticked, so the error book button files them without further
            // clicks; the user can still change the ticks.
            if (!marked.right)
                row->setCheckState(0, Qt::Checked);
        }
    };
    fill(m_result->choiceRows, 1);
    fill(m_result->blankRows, int(m_result->choiceRows.size()) + 2);
}

// A failed save brings up a message and nothing more: the marks and the list stay, and m_savedPath
// is not changed.
void choicefrm::save()
{
    const QString body = gradedPaperBody(*m_result, m_paper.choiceTexts(), m_paper.bodyFillIns());
    const auto saved =
        SaveGradedPaper(m_deps.module.paths(), m_deps.clock.now(), m_scoreLabels.score->text(), body);
    if (saved) {
        m_savedPath = saved.value();
        return;
    }
    m_deps.module.dialogs().message(QStringLiteral("答卷文件保存失败：") + saved.error().message, kCaption,
                                    platform::MsgIcon::Exclamation);
}

// Asks when there is an answer to lose, that is, on an unmarked paper that holds one. While the
// question is open m_asking makes a further attempt to leave fail, so a second question cannot
// open over the first.
bool choicefrm::mayLeave()
{
    if (isMarked() || !m_model->holdsAnswer())
        return true;
    if (m_asking)
        return false;
    m_asking = true;
    const platform::MsgAnswer answer = m_deps.module.dialogs().message(
        QStringLiteral("试卷尚未评分，退出后本次答案将不会保存。确定要退出吗？"), kCaption,
        platform::MsgIcon::Question, platform::MsgButtons::YesNo, 1);
    m_asking = false;
    return answer == platform::MsgAnswer::Yes;
}

void choicefrm::leave()
{
    if (m_leaving || !mayLeave())
        return;
    closePaper();
}

// m_leaving is set first, so a close event raised by the unloading is accepted without asking
// again. The timer and the wheel hook are stopped while the window still exists, and the answers
// window goes before the paper it belongs to. The menu is shown last; PickPenSet refuses a new set
// while the loaded menu is hidden.
void choicefrm::closePaper()
{
    m_leaving = true;
    m_timer->stop();
    m_wheel->remove();
    m_deps.module.ChoicePoints = 0;
    m_deps.module.BlankPoints = 0;
    m_deps.windows.unload(QStringLiteral("answerfrm"));
    m_deps.windows.unload(kFormName);
    m_deps.windows.show(QStringLiteral("FunctionForm"));
}

// Covers a close that does not come from the window's own buttons. Such a close gets the same
// question and the same cleaning up, and a refusal keeps the paper open.
void choicefrm::closeEvent(QCloseEvent* event)
{
    if (m_leaving) {
        event->accept();
        return;
    }
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    closePaper();
    event->accept();
}

}  // namespace written
