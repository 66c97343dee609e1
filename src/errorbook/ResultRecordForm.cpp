/*
 * Lists the saved graded papers, shows the header line of the selected one and, on request, its
 * body, and can delete its file. The window keeps no paper in memory: each list entry carries only
 * its file path, and the header and body are read again from disk through a temporary
 * GradedPaperFolder whenever they are needed. The selection in the list is therefore the state
 * that viewing and deleting share. Both the close button and a close by the window manager end in
 * leave(), which unloads the window and brings up FunctionForm.
 */
#include "errorbook/ResultRecordForm.h"

#include "errorbook/GradedPaperFolder.h"
#include "platform/Dialogs.h"
#include "platform/GuardedRichTextBox.h"
#include "platform/HandCursor.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>

namespace errorbook {

namespace {

const QString kFormName = QStringLiteral("ResultRecordForm");

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

ResultRecordForm::ResultRecordForm(ReplayDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Kavrin"));
    setFixedSize(platform::twipsToPixels(12030), platform::twipsToPixels(9015));
    // The controls must exist before the rest of the constructor runs, which sets label texts and
    // fills the list.
    setupControls();
    new platform::WindowDrag(this, platform::DragVariant::Both);

    quint8 key = 1;
    platform::ShapeFormFromPicture(*this, m_deps.pictures.image(QStringLiteral("res\\img\\背景.bmp")), key);
    m_picture = m_deps.pictures.picture(QStringLiteral("res\\img\\答题再现.gif"));
    const state::ProgramState& s = m_deps.state;
    m_userId->setText(s.ExamMode != 0 ? QStringLiteral("准考证号:  ") + s.TicketNumber
                                      : QStringLiteral("用户名:") + s.SubjectTitle);
    m_modelType->setText(QStringLiteral("所在模块:  笔试部分->答题再现"));
    // Loading selects the first entry, and the header is looked up from the selection, so the
    // order of these two calls matters.
    LoadRecordList();
    ShowRecordHeader();

    // Centring relies on the fixed size set above, since rect() is used before the window is
    // shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// The button is a child of this window, so Qt deletes it with the window. The name must be plain
// Latin-1 text because of fromLatin1(); the position is in pixels, already converted from twips by
// the caller.
platform::PictureButton* ResultRecordForm::addButton(const char* name, QPoint at, const QString& normal,
                                                     const QString& pressed)
{
    auto* button = new platform::PictureButton(m_deps.pictures, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setPictures(normal, pressed);
    button->setPicture(normal);
    button->move(at);
    button->setCursor(platform::handCursor());
    return button;
}

void ResultRecordForm::setupControls()
{
    const auto at = [](int left, int top) { return platform::twipsRect(left, top, 0, 0).topLeft(); };
    m_userId = new QLabel(this);
    m_userId->setObjectName(QStringLiteral("UserID"));
    m_userId->setGeometry(platform::twipsRect(480, 840, 3375, 255));
    m_modelType = new QLabel(this);
    m_modelType->setObjectName(QStringLiteral("ModelType"));
    m_modelType->setGeometry(platform::twipsRect(3960, 840, 3735, 255));
    for (QLabel* label : {m_userId, m_modelType}) {
        label->setFont(arial(10.5, true));
        label->setAttribute(Qt::WA_TranslucentBackground);
    }

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ResultListView"));
    platform::copyNothing(*m_list);
    m_list->setGeometry(platform::twipsRect(240, 1440, 3540, 7215));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QStringLiteral("记录列表")});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Key presses arrive at the list itself but mouse moves at its viewport, so the filter is
    // installed on both. Without mouse tracking, moves would be reported only while a button is
    // held down.
    m_list->installEventFilter(this);
    m_list->viewport()->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);

    m_view = addButton("ShowResultCommand", at(3840, 1320), QStringLiteral("res\\img\\查看1-3.bmp"),
                       QStringLiteral("res\\img\\查看2-3.bmp"));
    m_header = new QLineEdit(this);
    m_header->setObjectName(QStringLiteral("RecordText"));
    m_header->setGeometry(platform::twipsRect(5400, 1440, 4815, 375));
    m_header->setReadOnly(true);
    m_header->setFont(arial(9, false));
    m_header->setMouseTracking(true);
    m_header->installEventFilter(this);
    m_delete = addButton("Picture1", at(10200, 1320), QStringLiteral("res\\img\\删除1-2.bmp"),
                         QStringLiteral("res\\img\\删除2-2.bmp"));
    // Stays hidden until viewPaper() shows it, so deleting is not offered before the user has
    // asked to view something.
    m_delete->setVisible(false);
    m_paper = new platform::GuardedRichTextBox(this);
    m_paper->setObjectName(QStringLiteral("RecordRichText"));
    m_paper->setGeometry(platform::twipsRect(4080, 2175, 7620, 6480));
    m_paper->setReadOnly(true);
    m_paper->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_minimise = addButton("zuixiaohua", at(10560, 190), QStringLiteral("res\\img\\OO2.bmp"),
                           QStringLiteral("res\\img\\OO1.bmp"));
    m_close = addButton("guanbi", at(11145, 190), QStringLiteral("res\\img\\PP2.bmp"),
                        QStringLiteral("res\\img\\PP1.bmp"));

    connect(m_list, &QTreeWidget::itemClicked, this, &ResultRecordForm::ShowRecordHeader);
    // A double click delivers a single click first, so the header is already up to date when
    // viewPaper() loads the body.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ResultRecordForm::viewPaper);
    connect(m_view, &platform::PictureButton::clicked, this, &ResultRecordForm::viewPaper);
    connect(m_delete, &platform::PictureButton::clicked, this, &ResultRecordForm::deletePaper);
    connect(m_minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(m_close, &platform::PictureButton::clicked, this, &ResultRecordForm::leave);
}

void ResultRecordForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// The file path of the selected entry, or an empty string when nothing is selected. Single
// selection mode means the front item is the only one.
QString ResultRecordForm::selectedPath() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->data(0, Qt::UserRole).toString();
}

void ResultRecordForm::LoadRecordList()
{
    // Clearing deletes the old items and their paths, so the earlier selection is lost and each
    // reload starts again at the first entry.
    m_list->clear();
    for (const SavedPaper& paper : GradedPaperFolder(m_deps.paths).list()) {
        // Passing the list as parent appends the item and hands its ownership to the tree.
        auto* entry = new QTreeWidgetItem(m_list, QStringList{paper.title});
        entry->setData(0, Qt::UserRole, paper.path);
    }
    // topLevelItem(0) is null when no paper could be read, and then nothing is selected.
    if (QTreeWidgetItem* first = m_list->topLevelItem(0)) {
        m_list->setCurrentItem(first);
        // selectedPath() goes by the selected items, not by the current one, so the entry has to
        // be selected as well as current.
        first->setSelected(true);
    }
}

// The header line of the selected entry's file; it keeps what it showed when
// the list is empty or the file can no longer be read.
void ResultRecordForm::ShowRecordHeader()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    if (const auto paper = GradedPaperFolder(m_deps.paths).read(path))
        m_header->setText(paper->header);
}

void ResultRecordForm::viewPaper()
{
    // With an empty list this returns before the delete button is shown.
    if (m_list->topLevelItemCount() == 0)
        return;
    const QString path = selectedPath();
    if (!path.isEmpty()) {
        if (const auto paper = GradedPaperFolder(m_deps.paths).read(path)) {
            // The box lays out what it holds at once, when the mode changes
            // and when the text goes in: the mode is set on the emptied box.
            m_paper->clear();
            m_paper->setWordWrapMode(bodyWrapMode(paper->body));
            platform::showRichText(m_paper, paper->body);
        }
    }
    // Reached even when the file could not be read, so such an entry can be deleted too.
    m_delete->setVisible(true);
}

// Deletes the selected entry's file and nothing else; a file that cannot be
// deleted stays listed and the failure is said.
void ResultRecordForm::deletePaper()
{
    // The delete button is not hidden again after the last paper is gone; this check makes a
    // further click do nothing.
    if (m_list->topLevelItemCount() == 0)
        return;
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // The removed status tests false on failure. The return in that branch leaves the list, the
    // selection and the displayed body as they were.
    const platform::Status removed = GradedPaperFolder(m_deps.paths).remove(path);
    if (!removed) {
        m_deps.dialogs.message(QStringLiteral("答题记录删除失败：") + QDir::toNativeSeparators(path)
                                   + QStringLiteral("\n") + removed.error().message,
                               QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Critical);
        return;
    }
    // The list is rebuilt from the folder, the first remaining entry becomes the selected one and
    // its header is shown. The body box is emptied because its text may belong to the deleted
    // file; the next body appears only when viewing is requested again.
    LoadRecordList();
    ShowRecordHeader();
    m_paper->clear();
}

void ResultRecordForm::leave()
{
    // Set before unload(), so that if unloading closes this window, closeEvent() finds the flag
    // and does not call leave() a second time.
    m_leaving = true;
    // The navigator is held in a local reference so that the call after unload() reads no member
    // of this window.
    platform::WindowNavigator& windows = m_deps.windows;
    windows.unload(kFormName);
    windows.show(QStringLiteral("FunctionForm"));
}

void ResultRecordForm::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the menu comes back as after 关闭.
    if (!m_leaving)
        leave();
    event->accept();
}

bool ResultRecordForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // The filter sees the key before the list handles it, so an arrow key has not moved the
    // selection yet.
    if (watched == m_list && type == QEvent::KeyPress) {
        // The header of the entry selected when the key goes down.
        ShowRecordHeader();
    } else if (type == QEvent::MouseMove && (watched == m_list->viewport() || watched == m_header)) {
        // A move over the list or the header line means the pointer is no longer on the view
        // button, so its normal picture is put back.
        m_view->setPicture(m_view->normalPicture());
    }
    // The event is only observed here; the base class result lets it go on to the list or the
    // header box.
    return QWidget::eventFilter(watched, event);
}

}  // namespace errorbook
