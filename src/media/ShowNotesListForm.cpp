/*
 * Shows a subject's study notes as a tree and a list whose items carry the same note key in
 * Qt::UserRole. splitNoteKey() turns a key into the field and the TH of the row that SetRowFields
 * reads or writes. m_state mirrors the selection, the pane and the editing flag, and decides which
 * pictures the buttons show and whether an edit button acts, so the handlers refresh selectedKey
 * from the tree before asking it. A successful save or delete rebuilds both views from the
 * database. Clicks on the tree, Go to question and closing first settle an edit in progress.
 */
#include "media/ShowNotesListForm.h"

#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace media {

namespace {

// Serves both as the object name and as the name leaveFor() hands to the navigator to unload this
// window.
const QString kFormName = QStringLiteral("ShowNotesListForm");
const QString kCaption = QStringLiteral("Kavrin模拟软件");

// Takes a double because one label uses 10.5 points, which an integer point size could not hold.
QFont heiTi(double points)
{
    QFont f(QStringLiteral("黑体"));
    f.setPointSizeF(points);
    return f;
}

// A null item gives an empty key.
QString keyOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

}  // namespace

ShowNotesListForm::ShowNotesListForm(NotesBrowserDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(kFormName);
    setWindowTitle(kCaption);
    setFixedSize(platform::twipsToPixels(12015), platform::twipsToPixels(9000));
    // Has to come before LoadNotesTree(), which fills the tree and the list and switches the edit
    // boxes created here.
    setupControls();
    new platform::WindowDrag(this, platform::DragVariant::Both);

    quint8 key = 1;
    platform::ShapeFormFromPicture(*this, m_deps.pictures.image(QStringLiteral("res\\img\\背景.bmp")), key);
    m_picture = m_deps.pictures.picture(QStringLiteral("res\\img\\xuexibijibei.gif"));
    LoadNotesTree();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

platform::PictureButton* ShowNotesListForm::addButton(const char* name, QPoint at)
{
    auto* button = new platform::PictureButton(m_deps.pictures, this);
    button->setObjectName(QString::fromLatin1(name));
    button->move(at);
    return button;
}

void ShowNotesListForm::setupControls()
{
    // Only the corner is used: twipsRect() converts the position, and the zero width and height
    // are dropped.
    m_off = addButton("OffPicture", platform::twipsRect(11160, 160, 0, 0).topLeft());
    m_off->setPictures(QStringLiteral("res\\img\\pp2.bmp"), QStringLiteral("res\\img\\pp1.bmp"));
    m_off->setPicture(m_off->normalPicture());
    m_minimise = addButton("Image1", platform::twipsRect(10560, 160, 0, 0).topLeft());
    m_minimise->setPictures(QStringLiteral("res\\img\\OO2.bmp"), QStringLiteral("res\\img\\OO1.bmp"));
    m_minimise->setPicture(m_minimise->normalPicture());
    m_goTo = addButton("Image2", platform::twipsRect(5690, 600, 0, 0).topLeft());
    m_goTo->setFixedPictureSize(platform::twipsRect(0, 0, 1575, 600).size());
    m_goTo->setPictures(QStringLiteral("res\\img\\cxzt001.bmp"), QStringLiteral("res\\img\\cxzt002.bmp"));
    // Starts disabled, since no note has been chosen and SelectedNoteTH names no question yet.
    setGoTo(false);
    // The edit buttons swap their own pictures: no mouse-up picture.
    m_modify = addButton("ModifyCommand", platform::twipsRect(7270, 600, 0, 0).topLeft());
    m_save = addButton("SaveCommand", platform::twipsRect(8700, 600, 0, 0).topLeft());
    m_delete = addButton("DeleteCommand", platform::twipsRect(10200, 600, 0, 0).topLeft());
    m_modify->setPicture(NotesBrowserState::buttonPicture(NoteButton::Modify, 3));
    m_save->setPicture(NotesBrowserState::buttonPicture(NoteButton::Save, 3));
    m_delete->setPicture(NotesBrowserState::buttonPicture(NoteButton::Delete, 3));

    auto* nameLabel = new QLabel(QStringLiteral("笔记名称："), this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    auto* timeLabel = new QLabel(QStringLiteral("记录时间:"), this);
    timeLabel->setObjectName(QStringLiteral("TimeLabel"));
    for (auto [label, at] :
         {std::pair{nameLabel, QPoint(240, 760)}, std::pair{timeLabel, QPoint(4010, 765)}}) {
        label->setFont(heiTi(12));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->move(platform::twipsRect(at.x(), at.y(), 0, 0).topLeft());
        label->adjustSize();
    }
    m_name = new QLineEdit(QStringLiteral("name"), this);
    m_name->setObjectName(QStringLiteral("NotesName"));
    m_name->setGeometry(platform::twipsRect(1560, 720, 2175, 375));
    m_time = new QLabel(QStringLiteral("time"), this);
    m_time->setObjectName(QStringLiteral("NotesTime"));
    m_time->setGeometry(platform::twipsRect(4005, 1080, 2775, 375));
    m_time->setFont(heiTi(10.5));
    m_time->setAttribute(Qt::WA_TranslucentBackground);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("NotesTreeView"));
    platform::copyNothing(*m_tree);
    m_tree->setGeometry(platform::twipsRect(240, 1440, 3525, 7215));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of an item view arrive at its viewport, so the filter for presses sits there
    // and not on the tree itself.
    m_tree->viewport()->installEventFilter(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("NotesListView"));
    platform::copyNothing(*m_list);
    m_list->setGeometry(platform::twipsRect(4058, 1440, 7658, 7215));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("笔记名称"), QStringLiteral("创建日期")});
    m_list->setColumnWidth(0, platform::twipsToPixels(2700));
    m_list->setColumnWidth(1, platform::twipsToPixels(1440));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Key presses go to the list itself while mouse moves go to its viewport, so the filter is
    // installed on both.
    m_list->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held, and eventFilter() could
    // not refresh the pictures on a plain hover.
    m_list->viewport()->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);

    m_text = new QPlainTextEdit(QStringLiteral("Text1"), this);
    m_text->setObjectName(QStringLiteral("NotesText"));
    m_text->setGeometry(platform::twipsRect(4080, 1440, 7620, 3585));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont songTi(QStringLiteral("宋体"));
    songTi.setPointSizeF(10.5);
    m_text->setFont(songTi);
    m_text->viewport()->setMouseTracking(true);
    m_text->viewport()->installEventFilter(this);

    m_topic = new platform::GuardedRichTextBox(this);
    m_topic->setObjectName(QStringLiteral("TopicRichText"));
    m_topic->setGeometry(platform::twipsRect(4080, 5040, 7620, 3615));
    m_topic->setReadOnly(true);
    m_topic->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    connect(m_off, &platform::PictureButton::clicked, this, &ShowNotesListForm::closeBrowser);
    connect(m_minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(m_goTo, &platform::PictureButton::clicked, this, &ShowNotesListForm::goToQuestion);
    const std::pair<platform::PictureButton*, NoteButton> editButtons[] = {
        {m_modify, NoteButton::Modify}, {m_save, NoteButton::Save}, {m_delete, NoteButton::Delete}};
    for (const auto& editButton : editButtons) {
        // Copied so that the lambda can hold it by value: editButtons is a local array, gone by
        // the time a press arrives.
        const NoteButton which = editButton.second;
        connect(editButton.first, &platform::PictureButton::mousePressed, this,
                [this, which] { editButtonPressed(which); });
    }
    // A press only changes pictures, through editButtonPressed(); the work is done on the click.
    connect(m_modify, &platform::PictureButton::clicked, this, &ShowNotesListForm::modifyClicked);
    connect(m_save, &platform::PictureButton::clicked, this, &ShowNotesListForm::saveClicked);
    connect(m_delete, &platform::PictureButton::clicked, this, &ShowNotesListForm::deleteClicked);
    connect(m_tree, &QTreeWidget::itemClicked, this, &ShowNotesListForm::nodeClicked);
    connect(m_list, &QTreeWidget::itemClicked, this, &ShowNotesListForm::listItemClicked);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ShowNotesListForm::listDoubleClicked);
}

void ShowNotesListForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// Built anew on each call, so it follows the module's current SubjectCode. DbConnection is
// dereferenced and must be set by then.
SetRowFields ShowNotesListForm::rowFields() const
{
    return SetRowFields(*m_deps.module.DbConnection, state::sjtTable(m_deps.module.SubjectCode));
}

// Returns false in every case, so that a caller can report and fail in one return statement.
bool ShowNotesListForm::reportFailure(const QString& what, const QString& reason)
{
    m_deps.module.dialogs().message(what + reason, kCaption, platform::MsgIcon::Critical);
    return false;
}

// ---- tree and list ----

void ShowNotesListForm::LoadNotesTree()
{
    // Adds to whatever the views hold, so they must be empty: they are new in the constructor, and
    // rebuild() clears them. AddNoteEntry() relies on this root being top-level item 0.
    auto* root = new QTreeWidgetItem(m_tree, QStringList{m_deps.module.SubjectTitle});
    root->setData(0, Qt::UserRole, NotesBrowserState::rootKey());
    showPane(NotesPane::List);
    setEditing(false);
    const auto rows = m_deps.module.DbConnection->query(notesQuery(m_deps.module.SubjectCode));
    // After a failed query the message is shown and the tree keeps just its root, with the list
    // empty.
    if (!rows) {
        reportFailure(QStringLiteral("读取学习笔记失败："), rows.error().message);
    } else {
        for (const NoteEntry& entry : noteEntries(rows.value(), m_deps.module.SubjectCode))
            AddNoteEntry(entry);
    }
    m_tree->expandAll();
    // After a rebuild no node and no row is selected.
    platform::clearChoice(m_tree);
    platform::clearChoice(m_list);
    // Keeps the mirror in step with the selection just cleared.
    m_state.selectedKey.clear();
}

// Adds one list row and one tree node with the same key. That key is the sole link between the
// two: a selection in one view is carried to the other by comparing keys.
void ShowNotesListForm::AddNoteEntry(const NoteEntry& entry)
{
    auto* row = new QTreeWidgetItem(m_list, QStringList{entry.name, entry.timeText});
    row->setData(0, Qt::UserRole, entry.key);
    auto* node = new QTreeWidgetItem(m_tree->topLevelItem(0), QStringList{entry.name});
    node->setData(0, Qt::UserRole, entry.key);
}

// Deletes all items of both views, so a caller may keep a key across this call but not an item
// pointer. It also ends in the list pane with editing off, because LoadNotesTree() sets both.
void ShowNotesListForm::rebuild()
{
    m_list->clear();
    m_tree->clear();
    setGoTo(false);
    LoadNotesTree();
    // Comes after the load, so that the pictures are chosen for the now empty selection.
    UpdateEditButtons();
}

// Walks the whole tree and returns the key of the last selected node in tree order, the root
// included; empty when nothing is selected.
QString ShowNotesListForm::selectedNodeKey() const
{
    QString key;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->isSelected())
            key = keyOf(*it);
    }
    return key;
}

// The list keeps its selection while the note pane hides it, so modifyClicked() can still read the
// row from here.
QString ShowNotesListForm::selectedRowTag() const
{
    const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
    return rows.isEmpty() ? QString() : keyOf(rows.front());
}

// Selects the nodes with this key and deselects the others; a key that no node carries leaves
// nothing selected. Selecting from code emits no itemClicked, so nodeClicked() does not run again.
void ShowNotesListForm::selectNodes(const QString& key)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setSelected(keyOf(*it) == key);
    m_state.selectedKey = selectedNodeKey();
}

void ShowNotesListForm::selectNodesOfListRow()
{
    selectNodes(selectedRowTag());
}

// Reads the selection before choosing pictures, since m_state judges by selectedKey. It also
// replaces the pictures that editButtonPressed() set for a held button.
void ShowNotesListForm::UpdateEditButtons()
{
    m_state.selectedKey = selectedNodeKey();
    m_modify->setPicture(m_state.picture(NoteButton::Modify));
    m_save->setPicture(m_state.picture(NoteButton::Save));
    m_delete->setPicture(m_state.picture(NoteButton::Delete));
}

// All three buttons are redrawn, because pictureWhileHeld() is asked for each of them with the
// button being held.
void ShowNotesListForm::editButtonPressed(NoteButton held)
{
    m_state.selectedKey = selectedNodeKey();
    m_modify->setPicture(m_state.pictureWhileHeld(NoteButton::Modify, held));
    m_save->setPicture(m_state.pictureWhileHeld(NoteButton::Save, held));
    m_delete->setPicture(m_state.pictureWhileHeld(NoteButton::Delete, held));
}

// ---- state mirrors ----

void ShowNotesListForm::setEditing(bool editing)
{
    m_state.editing = editing;
    m_name->setEnabled(editing);
    // The text box turns read-only instead of disabled, so a note can still be scrolled and
    // selected while it is not being edited.
    m_text->setReadOnly(!editing);
}

void ShowNotesListForm::showPane(NotesPane pane)
{
    m_state.pane = pane;
    const bool note = pane == NotesPane::Note;
    // List and note share one place. The list runs from 1440 to 8655 twips down (1440 + 7215); the
    // text box covers 1440 to 5025 and the question box 5040 to 8655. Showing one therefore means
    // hiding the other.
    m_list->setVisible(!note);
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_text, m_time, m_topic})
        w->setVisible(note);
}

void ShowNotesListForm::setGoTo(bool enabled)
{
    // Set before the picture is chosen, because goToPicture() reads the state.
    m_state.goToEnabled = enabled;
    m_goTo->setEnabled(enabled);
    m_goTo->setPicture(m_state.goToPicture());
}

// The set's row: the note and its question, shown in the note pane. A note
// that cannot be read leaves the boxes as they were.
void ShowNotesListForm::showNote(const QString& key)
{
    // The pane changes even if the key or the note turns out to be unusable, and the callers are
    // not told of it.
    const auto split = splitNoteKey(key);
    showPane(NotesPane::Note);
    if (!split)
        return;
    const auto& [field, th] = *split;
    const SetRowFields fields = rowFields();
    const auto value = fields.read(th, field);
    // Must stay ahead of the parsing: the value is dereferenced below only once the read has
    // succeeded and holdsStudyNote() has accepted it.
    if (!value || !holdsStudyNote(value.value()))
        return;
    const auto parts = parseStudyNote(*value.value());
    if (!parts)
        return;
    m_name->setText(parts->name);
    // noteBodyForBox() prepares the stored body for the box; savePendingEdit() goes the other way
    // with storedNoteBody().
    m_text->setPlainText(noteBodyForBox(parts->body));
    m_time->setText(parts->timeText);
    const auto question = fields.read(th, questionFieldOfNote(field));
    // A failed read and a missing value both give empty text, so the question of the note shown
    // before does not stay beside this one.
    platform::showRichText(m_topic, question ? question.value().value_or(QString()) : QString());
}

// ---- events ----

void ShowNotesListForm::nodeClicked(QTreeWidgetItem* node)
{
    // The click may rebuild the tree (a save): only the key is kept.
    const QString key = keyOf(node);
    // Recorded by eventFilter() at the mouse press, before the click moved the selection.
    const QString before = m_state.selectedKey;
    // If the save fails, the old node is selected again and the edit stays open with its text.
    if (!settlePendingEdit()) {
        selectNodes(before);
        return;
    }
    // The root stands for the whole list and has no note to show.
    if (key == NotesBrowserState::rootKey()) {
        showPane(NotesPane::List);
        return;
    }
    // Carries the choice over to the list, since modifyClicked() takes its key from the selected
    // row. Rows are matched by key because a save above may have replaced them all.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setSelected(keyOf(m_list->topLevelItem(i)) == key);
    if (const auto split = splitNoteKey(key)) {
        m_state.SelectedNoteTH = qint16(split->second);
        setGoTo(true);
    }
    showNote(key);
    UpdateEditButtons();
}

// Returns true at once when nothing is being edited, so callers can ask without checking first.
bool ShowNotesListForm::settlePendingEdit()
{
    if (!m_state.editing)
        return true;
    const auto answer =
        m_deps.module.dialogs().message(QStringLiteral("是否保存学习笔记？"), QStringLiteral("提示"),
                                        platform::MsgIcon::None, platform::MsgButtons::OkCancel);
    if (answer == platform::MsgAnswer::Ok)
        return savePendingEdit();
    // An answer other than Ok drops the edit. The typed text stays in the boxes until another note
    // is shown over it.
    setEditing(false);
    return true;
}

bool ShowNotesListForm::savePendingEdit()
{
    // Writes to the key remembered when editing began, not to the selected node: a click on
    // another node has already moved the selection when the question is asked.
    const auto split = splitNoteKey(m_state.EditingNoteKey);
    if (!split)
        return reportFailure(QStringLiteral("笔记保存失败："), QStringLiteral("没有正在修改的笔记"));
    // The note's time is replaced by the present time on every save, so it tells when the note was
    // last saved.
    const QString note = composeStudyNote(m_name->text(), studyNoteTimeText(m_deps.clock.now()),
                                          storedNoteBody(m_text->toPlainText()));
    const platform::Status written = rowFields().write(split->second, split->first, note);
    // Returning here leaves editing on and the boxes untouched, so the user can try again.
    if (!written)
        return reportFailure(QStringLiteral("笔记保存失败："), written.error().message);
    setEditing(false);
    rebuild();
    return true;
}

void ShowNotesListForm::saveClicked()
{
    m_state.selectedKey = selectedNodeKey();
    // acts() judges by the selection and the editing state, hence the refresh just above.
    if (!m_state.acts(NoteButton::Save))
        return;
    // The result can be ignored: a failure has already been reported, and nothing follows here.
    savePendingEdit();
}

void ShowNotesListForm::modifyClicked()
{
    m_state.selectedKey = selectedNodeKey();
    if (!m_state.acts(NoteButton::Modify) || m_list->topLevelItemCount() == 0)
        return;
    // The key comes from the list row. This also works in the note pane, as nodeClicked() selects
    // the matching row.
    const QString key = selectedRowTag();
    if (key.isEmpty())
        return;
    // savePendingEdit() writes back under this key, whatever is selected by then.
    m_state.EditingNoteKey = key;
    // Go to question follows the note being edited.
    if (const auto split = splitNoteKey(key)) {
        m_state.SelectedNoteTH = qint16(split->second);
        setGoTo(true);
    }
    // Reads the note again from the database before the boxes are opened, so editing starts from
    // the stored text. This also hides the list for as long as the edit lasts.
    showNote(key);
    setEditing(true);
    UpdateEditButtons();
}

void ShowNotesListForm::deleteClicked()
{
    m_state.selectedKey = selectedNodeKey();
    if (!m_state.acts(NoteButton::Delete))
        return;
    // Deleting goes by the tree's selection, unlike modifying, which goes by the list row.
    const auto split = splitNoteKey(m_state.selectedKey);
    if (!split)
        return;
    // Only the note's field is overwritten, with an empty string; the row and its question stay.
    const platform::Status cleared = rowFields().write(split->second, split->first, QString());
    if (!cleared) {
        reportFailure(QStringLiteral("笔记删除失败："), cleared.error().message);
        return;
    }
    rebuild();
}

// Needs no settlePendingEdit(), because the list is hidden while a note is being edited. The item
// passed in is not used: the key is read from the selection.
void ShowNotesListForm::listItemClicked(QTreeWidgetItem*)
{
    selectNodesOfListRow();
    UpdateEditButtons();
}

void ShowNotesListForm::listDoubleClicked()
{
    if (m_list->topLevelItemCount() == 0)
        return;
    const QString key = selectedRowTag();
    const auto split = splitNoteKey(key);
    if (!split)
        return;
    m_state.SelectedNoteTH = qint16(split->second);
    setGoTo(true);
    showNote(key);
    // Brings the tree to the note now shown and refreshes selectedKey with it.
    selectNodes(key);
}

void ShowNotesListForm::goToQuestion()
{
    // A save in here rebuilds the views and disables the button, but SelectedNoteTH is not reset,
    // so the jump still finds its question.
    if (!settlePendingEdit())
        return;
    // Taken as a local reference so that the call after leaveFor() need not go through this form,
    // which has been unloaded by then.
    state::GerneralModule& module = m_deps.module;
    // Set before the practice window is shown, as are the files mode and the unloading of this
    // form.
    module.TopicID = m_state.SelectedNoteTH;
    // A set opened from here starts with fresh files, whatever a resume left.
    module.KeepFilesMode = 0;
    leaveFor(QStringLiteral("ExerOperSubjectForm"));
    module.SaveOfficeExTopicID(module.TopicID);
}

void ShowNotesListForm::closeBrowser()
{
    if (!settlePendingEdit())
        return;
    leaveFor(QStringLiteral("FunctionForm"));
}

void ShowNotesListForm::leaveFor(const QString& window)
{
    // Set before unload(): if that closes the form, closeEvent() sees the flag and accepts without
    // asking again or leaving a second time.
    m_leaving = true;
    // Held locally so that show() does not reach through a member after this form has been
    // unloaded.
    platform::WindowNavigator& windows = m_deps.windows;
    windows.unload(kFormName);
    windows.show(window);
}

void ShowNotesListForm::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the same way out as the close button.
    if (!m_leaving) {
        // A failed save keeps the window open, so the typed text is not lost.
        if (!settlePendingEdit()) {
            event->ignore();
            return;
        }
        leaveFor(QStringLiteral("FunctionForm"));
    }
    event->accept();
}

// Only watches: no branch consumes the event, which still reaches its widget. The press on the
// tree matters most here, because it comes before itemClicked and gives nodeClicked() the key to
// return to.
bool ShowNotesListForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_tree->viewport() && type == QEvent::MouseButtonPress) {
        // The key a failed save goes back to, before the press moves the selection.
        m_state.selectedKey = selectedNodeKey();
    } else if (watched == m_list && type == QEvent::KeyPress) {
        // The row selected when the key goes down, before the key moves it.
        selectNodesOfListRow();
    } else if (type == QEvent::MouseMove
               && (watched == m_list->viewport() || watched == m_text->viewport())) {
        // The pointer is over the text box and so has left the close button, which gets its normal
        // picture back.
        if (watched == m_text->viewport())
            m_off->setPicture(m_off->normalPicture());
        // Returns the edit buttons to the pictures for the current state once the pointer moves
        // over the list or the text.
        UpdateEditButtons();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace media
