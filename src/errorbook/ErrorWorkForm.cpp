/*
 * Lets the user answer the current point's entries again on a scrolling answer card, marks the
 * answers and offers to delete the correct ones from the error book. The constructor reads the
 * entries, sizes the card from them and builds the card and a hidden result list. Clicks reach
 * chooseLetter through eventFilter and fill m_chosen, while typed text stays in the boxes until
 * scoreRedo collects it. Setting m_score ends the answering and opens the way to returnToList.
 */
#include "errorbook/ErrorWorkForm.h"

#include "errorbook/ErrorBookLabels.h"
#include "errorbook/ErrorTopicForm.h"
#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WheelWindowProc.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "platform/WrappedColumns.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

namespace errorbook {

namespace {

const QString kFormName = QStringLiteral("ErrorWorkForm");
const QColor kCardColour(182, 203, 237);

// Numbers kept on column 0 of a result row; returnToList deletes by them. An entry row gets no
// HeadingRole, and the missing value reads as false.
enum Role { HeadingRole = Qt::UserRole, ThRole, TyRole, XhRole };

using written::greyWhileDisabled;
using written::indexed;
using written::px;
using written::setBackground;

}  // namespace

// The order matters: the layout needs the entries, and the controls and answer slots need the
// layout or the entries. A failed read or a missing store leaves m_entries empty, and the window
// is then built with no items.
ErrorWorkForm::ErrorWorkForm(ErrorBookDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps), m_layout(0, {})
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Kavrin"));
    shapeWindow(*this, m_deps.pictures, 11985, 8985, img("背景.bmp"));
    m_background = m_deps.pictures.picture(img("错题库重做2.bmp"));
    new platform::WindowDrag(this, platform::DragVariant::Background);
    state::GerneralModule& gm = m_deps.module;
    gm.RemainSeconds = 5400;

    if (const auto store = errorBookStore(gm)) {
        auto read = readPointEntries(*store, gm.CurrentPoint);
        if (read)
            m_entries = std::move(read.value());
        else
            reportStoreError(gm, read.error().message);
    }
    // One input box for each stored key: three fill-in items with 2, 1 and 3 keys give {2, 1, 3}.
    std::vector<int> boxes;
    for (const ListedEntry& e : m_entries.fillIns)
        boxes.push_back(int(e.answers.size()));
    m_layout = RedoCardLayout(int(m_entries.choices.size()), boxes);
    // -1 stands for not answered; chooseLetter stores 0 to 3.
    m_chosen.assign(m_entries.choices.size(), -1);

    setupControls();
    setupCard();
    buildChoiceEntries();
    buildFillInEntries();
    buildResultList();
    m_tm->setPlainText(questionText(m_entries));
    platform::showFromStart(m_tm);
}

ErrorWorkForm::~ErrorWorkForm() = default;

void ErrorWorkForm::setupControls()
{
    auto* label7 = new QLabel(QStringLiteral("错题库__重做"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setFont(face("黑体", 12));
    label7->setAttribute(Qt::WA_TranslucentBackground);
    label7->adjustSize();
    label7->move(px(QPoint(360, 645)));
    auto* label4 = new QLabel(QStringLiteral("姓名：模拟      考号：模拟"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setGeometry(platform::twipsRect(840, 945, 3615, 375));
    label4->setFont(face("黑体", 12));
    m_scoreLabels = written::addScoreLabels(this, QPoint(9000, 945), QRect(9960, 945, 1000, 375));

    m_tm = written::addReadingBox(this, QStringLiteral("tm"), QRect(315, 1275, 7660, 6495));
    m_tm->setFont(face("宋体", 10.5));

    m_lv = new QTreeWidget(this);
    m_lv->setObjectName(QStringLiteral("lv"));
    platform::copyNothing(*m_lv);
    m_lv->setGeometry(platform::twipsRect(7980, 1280, 3730, 7360));
    m_lv->setRootIsDecorated(false);
    m_lv->setColumnCount(7);
    m_lv->setHeaderLabels({QStringLiteral("题号"), QStringLiteral("原套号"), QStringLiteral("原题号"),
                           QStringLiteral("标准答案"), QStringLiteral("对错"), QStringLiteral("考生答案"),
                           QStringLiteral("记录套号")});
    const int widths[] = {450, 1215, 630, 780, 420, 780, 0};
    for (int c = 0; c < 7; ++c)
        m_lv->setColumnWidth(c, platform::twipsToPixels(widths[c]));
    m_lv->setColumnHidden(6, true);
    QFont listFont = m_lv->font();
    listFont.setPixelSize(11);
    m_lv->setFont(listFont);
    m_lv->hide();

    m_zidongpingfen = addPictureButton(m_deps.pictures, this, "zidongpingfen", {360, 7920},
                                       img("自动评分(重做)1-1.bmp"), img("自动评分(重做)1-2.bmp"));
    m_picture2 = addPictureButton(m_deps.pictures, this, "Picture2", {2040, 7920}, img("返回1(错题库).bmp"),
                                  img("返回2(错题库).bmp"));
    m_picture2->setEnabled(false);
    greyWhileDisabled(m_picture2);
    m_dajx = addPictureButton(m_deps.pictures, this, "DAJX", {3720, 7920}, img("dajx0001.bmp"),
                              img("dajx0002.bmp"));
    auto* minimise =
        addPictureButton(m_deps.pictures, this, "zuixiaohua", {10600, 220}, img("OO2.bmp"), img("OO1.bmp"));
    auto* close =
        addPictureButton(m_deps.pictures, this, "guanbi", {11180, 220}, img("PP2.bmp"), img("PP1.bmp"));
    // Click focus leaves the buttons out of the Tab chain, so Tab does not stop on them between
    // answer boxes.
    for (platform::PictureButton* b : {m_zidongpingfen, m_picture2, m_dajx, minimise, close})
        b->setFocusPolicy(Qt::ClickFocus);

    connect(m_zidongpingfen, &platform::PictureButton::clicked, this, &ErrorWorkForm::scoreRedo);
    connect(m_picture2, &platform::PictureButton::clicked, this, &ErrorWorkForm::returnToList);
    connect(m_dajx, &platform::PictureButton::clicked, this,
            [this] { m_deps.windows.show(QStringLiteral("erranswer")); });
    connect(minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(close, &platform::PictureButton::clicked, this, [this] { leave(); });
}

void ErrorWorkForm::setupCard()
{
    // A fixed frame that clips: m_card is its child and may be taller, and scrolling moves the
    // card up inside it.
    m_picture4 = new QWidget(this);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    m_picture4->setGeometry(platform::twipsRect(7980, 1320, 3700, 7305));
    setBackground(m_picture4, kCardColour);

    // In twips, like the layout: the bottom of the fill-in part plus one scroll unit, but at least
    // kCardHeight, so a short paper still gets a full card.
    const int cardHeight =
        std::max(RedoCardLayout::kCardHeight,
                 m_layout.fillInTop() + m_layout.fillInHeight() + RedoCardLayout::kScrollUnit);
    m_card = new QWidget(m_picture4);
    m_card->setObjectName(QStringLiteral("Picture1"));
    m_card->setGeometry(0, 0, platform::twipsToPixels(RedoCardLayout::kCardWidth),
                        platform::twipsToPixels(cardHeight));
    setBackground(m_card, kCardColour);
    m_card->installEventFilter(this);

    m_vscroll = written::addCardScrollBar(m_picture4, 3410, m_layout.scrollMaximum(), this);
    connect(m_vscroll, &QScrollBar::valueChanged, this, &ErrorWorkForm::scrollCard);
    m_wheel = new platform::WheelWindowProc(this);

    auto* label5 = new QLabel(QStringLiteral("答题卡"), m_card);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setFont(face("宋体", 15));
    label5->adjustSize();
    label5->move(px(QPoint(1080, 120)));
    auto* label2 = new QLabel(QStringLiteral("选择题"), m_card);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFont(face("宋体", 12));
    label2->adjustSize();
    // The caption's line is taller than the 240 twips the design leaves above
    // the first numbers; cut to that, it covers none of them.
    label2->setGeometry(px(QRect(120, 480, 1215, 240)));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_fillIn = new QWidget(m_card);
    m_fillIn->setObjectName(QStringLiteral("Picture3"));
    m_fillIn->setGeometry(px(QRect(120, m_layout.fillInTop(), 2895, m_layout.fillInHeight())));
    setBackground(m_fillIn, kCardColour);
    m_fillIn->installEventFilter(this);
    auto* label3 = new QLabel(QStringLiteral("填空题"), m_fillIn);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(face("宋体", 12));
    label3->adjustSize();
    label3->move(0, 0);
}

// Runs from 0 to n, so three choice entries make four sets of controls. Set 0 keeps the indices
// equal to the entry numbers: entry i is m_letters[i], and eventFilter starts its search at 1.
void ErrorWorkForm::buildChoiceEntries()
{
    const int n = m_layout.choiceCount();
    for (int i = 0; i <= n; ++i) {
        const written::ChoiceControls controls = written::addChoiceControls(m_card, i, this);
        controls.number->setAttribute(Qt::WA_TranslucentBackground);
        m_choiceNumbers.push_back(controls.number);
        m_letters.push_back(controls.letters);
    }
}

void ErrorWorkForm::buildFillInEntries()
{
    auto* numberTemplate = new QLabel(QStringLiteral("0"), m_fillIn);
    numberTemplate->setObjectName(indexed("Label1", 0));
    numberTemplate->setGeometry(px(QRect(120, 435, 615, 375)));
    numberTemplate->hide();
    // Hidden, but it must go into m_boxes first: it takes slot 0, so that m_boxes[k] is the box
    // placed by m_layout.box(k).
    auto* boxTemplate = new QLineEdit(m_fillIn);
    boxTemplate->setObjectName(indexed("Text1", 0));
    boxTemplate->setGeometry(px(QRect(360, 315, 2415, 375)));
    boxTemplate->hide();
    m_boxes.push_back(boxTemplate);
    for (int v = 1; v <= m_layout.fillInCount(); ++v) {
        auto* number = new QLabel(QString::number(v), m_fillIn);
        number->setObjectName(indexed("Label1", v));
        number->setGeometry(px(m_layout.number(v)));
        number->show();
    }
    for (int k = 1; k <= m_layout.boxCount(); ++k) {
        auto* box = new QLineEdit(m_fillIn);
        box->setObjectName(indexed("Text1", k));
        box->setGeometry(px(m_layout.box(k)));
        box->show();
        m_boxes.push_back(box);
    }
}

void ErrorWorkForm::buildResultList()
{
    // An empty part gets no heading, which scoreRedo relies on when it works out the first fill-in
    // row. k starts over for each part, so both are numbered from 1, as on the card.
    const auto part = [this](const QString& heading, const std::vector<ListedEntry>& list) {
        if (list.empty())
            return;
        auto* head = new QTreeWidgetItem(m_lv, QStringList{heading});
        QFont bold = head->font(0);
        bold.setBold(true);
        head->setFont(0, bold);
        head->setData(0, HeadingRole, true);
        int k = 0;
        for (const ListedEntry& e : list) {
            auto* row = new QTreeWidgetItem(m_lv, QStringList{QString::number(++k),
                                                              PaperLabel(e.row.TH, m_deps.module),
                                                              ItemLabel(e.row.XH), QString(), QString(),
                                                              QString(), RecordLabel(e.row.TH)});
            row->setData(0, ThRole, e.row.TH);
            row->setData(0, TyRole, e.row.TY);
            row->setData(0, XhRole, e.row.XH);
            row->setTextAlignment(4, Qt::AlignCenter);
        }
    };
    part(QStringLiteral("选择题"), m_entries.choices);
    part(QStringLiteral("填空题"), m_entries.fillIns);
    platform::clearChoice(m_lv);
}

void ErrorWorkForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// The return value decides whether the event goes on to its widget: true, given for scroll bar
// events that the helper takes, stops it. Releases on the card's surface move the focus to the
// scroll bar; a left release on a letter answers that entry.
bool ErrorWorkForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_vscroll) {
        if (written::cardScrollBarEvent(type, *m_wheel, this))
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_card || watched == m_fillIn) {
        if (type == QEvent::MouseButtonRelease)
            m_vscroll->setFocus(Qt::MouseFocusReason);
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

// Choosing again before scoring replaces the earlier letter. Once m_score is set the call does
// nothing, so the answers stay those that were marked.
void ErrorWorkForm::chooseLetter(int entry, int letter)
{
    if (m_score)
        return;
    // entry counts from 1 and m_chosen from 0: entry 3 is kept in m_chosen[2] but drawn with
    // m_letters[3].
    m_chosen[size_t(entry - 1)] = letter;
    written::showChosenLetter(m_letters[size_t(entry)], letter);
    m_deps.module.CurChoice = entry;
    written::applyLook(m_choiceNumbers[size_t(entry)], written::NumberLook::Answered);
}

void ErrorWorkForm::scrollCard(int value)
{
    m_card->move(0, platform::twipsToPixels(RedoCardLayout::cardTop(value)));
}

// Takes effect once per window. It swaps the card for the result list, gathers the typed texts,
// marks them with the chosen letters, and writes reference, mark and answer into the rows that
// buildResultList made.
void ErrorWorkForm::scoreRedo()
{
    if (m_score)
        return;
    state::GerneralModule& gm = m_deps.module;
    gm.ChoicePoints = 0;
    gm.BlankPoints = 0;
    m_lv->show();
    m_lv->raise();
    m_card->hide();
    m_tm->resize(platform::twipsToPixels(7660 + RedoCardLayout::kCardWidth - 3730 - 300), m_tm->height());
    // The list grows 600 twips to the left and keeps its right edge: 7980 + 3730 and 7380 + 4330
    // are both 11710.
    m_lv->setGeometry(platform::twipsRect(7980 - 600, 1280, 3730 + 600, 7360));

    std::vector<QStringList> typed;
    for (int v = 1; v <= m_layout.fillInCount(); ++v) {
        QStringList texts;
        // With firstBox 4 and boxesOf 2 this reads boxes 4 and 5 into one list. typed must follow
        // the order of m_entries.fillIns, as it is passed without item numbers.
        for (int k = m_layout.firstBox(v); k < m_layout.firstBox(v) + m_layout.boxesOf(v); ++k)
            texts << m_boxes[size_t(k)]->text();
        typed.push_back(texts);
    }
    // The namespace is needed because the member of the same name hides the free function.
    m_score = errorbook::scoreRedo(m_entries, m_chosen, typed);
    gm.ChoicePoints = qint16(m_score->choicePoints);
    gm.BlankPoints = qint16(m_score->blankPoints);

    const auto mark = [this](const std::vector<RedoMark>& marks, int firstRow) {
        for (size_t n = 0; n < marks.size(); ++n) {
            QTreeWidgetItem* row = m_lv->topLevelItem(firstRow + int(n));
            if (!row)
                return;
            row->setText(3, marks[n].reference);
            // Column 4 is what returnToList later tests for V before it deletes.
            written::showMark(row, 4, marks[n].right);
            row->setText(5, marks[n].answer);
        }
    };
    // Row 0 is the first heading, so its entries start at row 1. With 3 choices they take rows 1
    // to 3, the second heading row 4, and fill-ins start at 3 + 2 = 5; without choices the fill-in
    // heading is row 0 and they start at 1.
    const int choices = int(m_score->choices.size());
    mark(m_score->choices, 1);
    mark(m_score->fillIns, choices == 0 ? 1 : choices + 2);

    // The answers, fill-in ones with all their blanks, are read in full
    // beside the question box: the columns share the list's width, and the
    // answer columns break their lines between the answers' words.
    platform::fitColumnsToViewport(*m_lv, {3, 5});

    m_scoreLabels.show(m_score->score());
    m_picture2->setEnabled(true);
    m_picture2->setPicture(img("返回1(错题库).bmp"));
    greyWhileDisabled(m_picture2);
    m_dajx->setEnabled(true);
    m_dajx->setPicture(img("dajx0001.bmp"));
    m_zidongpingfen->setEnabled(false);
    m_zidongpingfen->setPicture(img("自动评分(重做)1-3.bmp"));
}

// Asks whether the correct items should leave the error book, then finds the way out. An answer
// other than Yes, a missing store or a failed count leads to leave(). After the deletions the rest
// depends on whether the book still has entries.
void ErrorWorkForm::returnToList()
{
    state::GerneralModule& gm = m_deps.module;
    const platform::MsgAnswer answer = gm.dialogs().message(
        QStringLiteral("是否删除错题库中做对的题目"), QStringLiteral("Kavrin_错题库_重做"),
        platform::MsgIcon::None, platform::MsgButtons::YesNo);
    if (answer != platform::MsgAnswer::Yes) {
        leave();
        return;
    }
    auto store = errorBookStore(gm);
    if (!store) {
        leave();
        return;
    }
    for (int r = 0; r < m_lv->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = m_lv->topLevelItem(r);
        // Skips headings and entries not marked right, so wrong ones stay in the book for another
        // try.
        if (row->data(0, HeadingRole).toBool() || row->text(4) != QLatin1String("V"))
            continue;
        const auto removed = store->DeleteErrorEntry(
            row->data(0, ThRole).toInt(), row->data(0, XhRole).toInt(), row->data(0, TyRole).toInt());
        if (!removed) {
            reportStoreError(gm, removed.error().message);
            break;
        }
    }
    const auto left = store->count();
    if (!left) {
        reportStoreError(gm, left.error().message);
        leave();
        return;
    }
    if (left.value() > 0) {
        // show may meet a point list that is already loaded, with lines from before the deletions,
        // so ArrangeList refills it. leave(false) then closes this window without showing the list
        // a second time.
        m_deps.windows.show(QStringLiteral("ErrorTopicForm"));
        if (auto* list =
                dynamic_cast<ErrorTopicForm*>(m_deps.windows.loaded(QStringLiteral("ErrorTopicForm"))))
            list->ArrangeList();
        leave(false);
        return;
    }
    gm.dialogs().message(QStringLiteral("未发现错题纪录！"), QStringLiteral("拒绝"),
                         platform::MsgIcon::Critical);
    leave();
}

// The wheel handler was made for this window, so it is removed before the unload. showList is
// false when the caller has already shown the point list. The answers window may have been opened
// from here and goes too.
void ErrorWorkForm::leave(bool showList)
{
    m_leaving = true;
    m_wheel->remove();
    platform::WindowNavigator& windows = m_deps.windows;
    windows.unload(kFormName);
    if (showList)
        windows.show(QStringLiteral("ErrorTopicForm"));
    windows.unload(QStringLiteral("erranswer"));
}

void ErrorWorkForm::closeEvent(QCloseEvent* event)
{
    // A close that did not come from leave() still has to remove the wheel handler and bring back
    // the point list.
    if (!m_leaving)
        leave();
    event->accept();
}

}  // namespace errorbook
