/*
 * Shows the entries of the current knowledge point, as question text beside a list with check
 * boxes, and deletes the ticked ones from the store. ArrangeError does each load: it reads the
 * entries, fills both halves and leaves when too few rows remain; the constructor and removeTicked
 * both call it. m_building mutes tickGroup while code changes the list, and m_leaving keeps a
 * window on its way out from being shown or from leaving twice.
 */
#include "errorbook/ErrorViewForm.h"

#include "errorbook/PointEntries.h"
#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "platform/WrappedColumns.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

namespace errorbook {

namespace {

const QString kFormName = QStringLiteral("ErrorViewForm");
const QString kChoiceHeading = QStringLiteral("选择题");
const QString kBlankHeading = QStringLiteral("填空题");

// Data kept on column 0 of a row beside its visible text, so removeTicked gets the plain numbers
// back and need not parse labels.
enum Role { HeadingRole = Qt::UserRole, ThRole, TyRole, XhRole };

bool isHeading(const QTreeWidgetItem* row)
{
    return row->data(0, HeadingRole).toBool();
}

}  // namespace

ErrorViewForm::ErrorViewForm(ErrorBookDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Kavrin"));
    shapeWindow(*this, m_deps.pictures, 12015, 9015, img("背景.bmp"));
    m_background = m_deps.pictures.picture(img("错题库1-2.gif"));
    new platform::WindowDrag(this, platform::DragVariant::Background);

    auto* label1 = new QLabel(QStringLiteral("错题库__查看"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(face("黑体", 12));
    label1->setAttribute(Qt::WA_TranslucentBackground);
    label1->adjustSize();
    label1->move(platform::twipsToPixels(360), platform::twipsToPixels(645));

    m_tm = written::addReadingBox(this, QStringLiteral("tm"), QRect(315, 1005, 5825, 7395));
    m_tm->setFont(face("宋体", 10.5));

    m_lv = new QTreeWidget(this);
    m_lv->setObjectName(QStringLiteral("lv"));
    platform::copyNothing(*m_lv);
    m_lv->setGeometry(platform::twipsRect(6345, 1005, 5370, 6735));
    m_lv->setRootIsDecorated(false);
    m_lv->setColumnCount(5);
    m_lv->setHeaderLabels({QStringLiteral("题号"), QStringLiteral("原套号"), QStringLiteral("原题号"),
                           QStringLiteral("标准答案"), QStringLiteral("记录套号")});
    const int widths[] = {910, 950, 880, 2600, 0};
    for (int c = 0; c < 5; ++c)
        m_lv->setColumnWidth(c, platform::twipsToPixels(widths[c]));
    m_lv->setColumnHidden(4, true);
    // The columns are as narrow as designed; this face fits most labels in
    // them, and a longer paper name or answer breaks into lines.
    QFont listFont = m_lv->font();
    listFont.setPixelSize(11);
    m_lv->setFont(listFont);
    platform::wrapCellsInColumns(*m_lv);
    // itemChanged also fires for changes made by code, which is why tickGroup checks m_building
    // before anything else.
    connect(m_lv, &QTreeWidget::itemChanged, this, &ErrorViewForm::tickGroup);

    auto* dajx = addPictureButton(m_deps.pictures, this, "DAJX", {8640, 7920}, img("dajx0001.bmp"),
                                  img("dajx0002.bmp"));
    // Despite its object name chakan, this button removes the ticked entries.
    auto* chakan = addPictureButton(m_deps.pictures, this, "chakan", {10180, 7920}, img("移除1-1.bmp"),
                                    img("移除1-2.bmp"));
    auto* minimise =
        addPictureButton(m_deps.pictures, this, "zuixiaohua", {10560, 210}, img("OO2.bmp"), img("OO1.bmp"));
    auto* close =
        addPictureButton(m_deps.pictures, this, "guanbi", {11145, 210}, img("PP2.bmp"), img("PP1.bmp"));
    connect(dajx, &platform::PictureButton::clicked, this,
            [this] { m_deps.windows.show(QStringLiteral("erranswer")); });
    connect(chakan, &platform::PictureButton::clicked, this, &ErrorViewForm::removeTicked);
    connect(minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(close, &platform::PictureButton::clicked, this, &ErrorViewForm::leave);

    ArrangeError();
}

void ErrorViewForm::ArrangeError()
{
    m_building = true;
    m_lv->clear();
    m_tm->clear();
    // Stays empty when there is no store or the read fails, so the rest of the method runs the
    // same way on no entries.
    PointEntries entries;
    if (const auto store = errorBookStore(m_deps.module)) {
        auto read = readPointEntries(*store, m_deps.module.CurrentPoint);
        if (read)
            entries = std::move(read.value());
        else
            reportStoreError(m_deps.module, read.error().message);
    }
    m_choiceCount = int(entries.choices.size());
    m_blankCount = int(entries.fillIns.size());
    QList<QTreeWidgetItem*> rows;
    for (const ViewerRow& r : viewerRows(entries, m_deps.module)) {
        auto* row = new QTreeWidgetItem(QStringList{r.number, r.paper, r.item, r.answer, r.record});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        row->setData(0, HeadingRole, r.heading);
        if (r.heading) {
            QFont bold = row->font(0);
            bold.setBold(true);
            row->setFont(0, bold);
        } else {
            row->setData(0, ThRole, r.entry.TH);
            row->setData(0, TyRole, r.entry.TY);
            row->setData(0, XhRole, r.entry.XH);
        }
        rows << row;
    }
    m_lv->addTopLevelItems(rows);
    platform::clearChoice(m_lv);
    m_tm->setPlainText(questionText(entries));
    platform::showFromStart(m_tm);
    m_building = false;
    // A heading and one entry make two rows, so a shorter list has nothing to view or remove.
    if (m_lv->topLevelItemCount() < 2)
        leaveEmpty();
}

// A heading's tick goes to every entry of its group; the entries' own
// changes come back through itemChanged and do not spread.
void ErrorViewForm::tickGroup(QTreeWidgetItem* row, int column)
{
    if (m_building || column != 0 || !isHeading(row))
        return;
    m_building = true;
    const Qt::CheckState state = row->checkState(0);
    // Entries follow their heading directly: ticking a heading at row 0 with the next heading at
    // row 4 changes rows 1 to 3 and stops there. The last group ends with the list.
    for (int r = m_lv->indexOfTopLevelItem(row) + 1; r < m_lv->topLevelItemCount(); ++r) {
        QTreeWidgetItem* entry = m_lv->topLevelItem(r);
        if (isHeading(entry))
            break;
        entry->setCheckState(0, state);
    }
    m_building = false;
}

// The ticks are gathered before anything is deleted, and the list is read anew from the store at
// the end, even when a deletion failed halfway. With nothing ticked a message is shown and the
// list stays as it is.
void ErrorViewForm::removeTicked()
{
    std::vector<state::ErrorBookRow> ticked;
    for (int r = 0; r < m_lv->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = m_lv->topLevelItem(r);
        if (isHeading(row) || row->checkState(0) != Qt::Checked)
            continue;
        // The fields run paper, kind, item; the last one stays empty because the deletion below
        // does not use it.
        ticked.push_back({row->data(0, ThRole).toInt(), row->data(0, TyRole).toInt(),
                          row->data(0, XhRole).toInt(), QString()});
    }
    if (ticked.empty()) {
        m_deps.module.dialogs().message(QStringLiteral("对不起,您没有选择要移除的题目"),
                                        QStringLiteral("Kavrin_笔试"), platform::MsgIcon::Information);
        return;
    }
    if (auto store = errorBookStore(m_deps.module)) {
        for (const state::ErrorBookRow& e : ticked) {
            // The arguments go paper, item, kind, a different order from the row's fields; all are
            // numbers, so the compiler would not catch a swap.
            const auto removed = store->DeleteErrorEntry(e.TH, e.XH, e.TY);
            if (!removed) {
                reportStoreError(m_deps.module, removed.error().message);
                break;
            }
        }
    }
    ArrangeError();
}

// Empty at load the window never shows: it goes once the caller's show is over.
void ErrorViewForm::leaveEmpty()
{
    m_deps.module.dialogs().message(QStringLiteral("无相关错题纪录！"), QStringLiteral("拒绝"),
                                    platform::MsgIcon::Critical);
    m_leaving = true;
    // When the navigator does not hold this window yet, as in the constructor's own load, leaving
    // is queued and runs from the event loop. After a removal the window is loaded and can leave
    // right away.
    if (m_deps.windows.loaded(kFormName) == this)
        leave();
    else
        QMetaObject::invokeMethod(this, &ErrorViewForm::leave, Qt::QueuedConnection);
}

// show() comes through here, so a show that arrives after leaveEmpty has raised m_leaving turns
// into a hide.
void ErrorViewForm::setVisible(bool visible)
{
    QWidget::setVisible(visible && !m_leaving);
}

// The answers window opened from here goes first, then this one, then the point list appears. The
// flag precedes both unloads so a close event they cause does not start the sequence again.
void ErrorViewForm::leave()
{
    m_leaving = true;
    platform::WindowNavigator& windows = m_deps.windows;
    windows.unload(QStringLiteral("erranswer"));
    windows.unload(kFormName);
    windows.show(QStringLiteral("ErrorTopicForm"));
}

void ErrorViewForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void ErrorViewForm::closeEvent(QCloseEvent* event)
{
    if (!m_leaving)
        leave();
    event->accept();
}

}  // namespace errorbook
