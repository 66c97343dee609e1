/*
 * Lists the knowledge points read from the store and sends the user on to the viewer, the redo
 * paper or the main menu. ArrangeList fills the list, takeChosenPoint copies the selected line
 * into the module's CurrentPoint, and view and redo go on only once that has succeeded. m_leaving
 * records that a switch of windows is under way, so that closeEvent does not start a second one.
 */
#include "errorbook/ErrorTopicForm.h"

#include "platform/Dialogs.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowNavigator.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>

namespace errorbook {

namespace {

const QString kFormName = QStringLiteral("ErrorTopicForm");

}  // namespace

ErrorTopicForm::ErrorTopicForm(ErrorBookDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Kavrin"));
    shapeWindow(*this, m_deps.pictures, 8550, 5160, img("模式背景(黑).bmp"));
    m_background = m_deps.pictures.picture(img("错题库(背景).bmp"));
    new platform::WindowDrag(this, platform::DragVariant::Background);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PointList"));
    platform::copyNothing(*m_list);
    m_list->setGeometry(platform::twipsRect(300, 700, 2520, 3630));
    m_list->setFont(face("宋体", 10.5));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(pal);

    auto* chakan = addPictureButton(m_deps.pictures, this, "chakan", {4440, 4440}, img("查看(错题库)1-2.bmp"),
                                    img("查看(错题库)2-2.bmp"));
    auto* chongzuo = addPictureButton(m_deps.pictures, this, "chongzuo", {5760, 4440},
                                      img("重做(错题库)1-2.bmp"), img("重做(错题库)2-2.bmp"));
    auto* quxiao = addPictureButton(m_deps.pictures, this, "quxiao", {7080, 4440}, img("返回(错题库)1-2.bmp"),
                                    img("返回(错题库)2-2.bmp"));
    connect(chakan, &platform::PictureButton::clicked, this, &ErrorTopicForm::view);
    connect(chongzuo, &platform::PictureButton::clicked, this, &ErrorTopicForm::redo);
    connect(quxiao, &platform::PictureButton::clicked, this, &ErrorTopicForm::back);

    ArrangeList();
}

// The old lines go first, so with no database open or a failed read the list ends up empty instead
// of showing points that may be gone.
void ErrorTopicForm::ArrangeList()
{
    m_list->clear();
    const auto store = errorBookStore(m_deps.module);
    if (!store)
        return;
    const auto points = store->ListErrorPoints();
    if (!points) {
        reportStoreError(m_deps.module, points.error().message);
        return;
    }
    m_list->addItems(points.value());
    platform::clearChoice(m_list);
}

// CurrentPoint must be set before the next window is shown, because the viewer and the redo paper
// read it while they are being constructed. With no selection it keeps its old value, and false
// tells the caller to stay here.
bool ErrorTopicForm::takeChosenPoint()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        m_deps.module.dialogs().message(QStringLiteral("对不起,您没有选择知识点"),
                                        QStringLiteral("Kavrin_错题库"), platform::MsgIcon::Information);
        return false;
    }
    m_deps.module.CurrentPoint = selected.front()->text();
    return true;
}

void ErrorTopicForm::view()
{
    if (!takeChosenPoint())
        return;
    // Raised before the unload: a close event arriving from it would otherwise run back() and
    // bring up the main menu beside the viewer.
    m_leaving = true;
    m_deps.windows.unload(kFormName);
    m_deps.windows.show(QStringLiteral("ErrorViewForm"));
}

void ErrorTopicForm::redo()
{
    if (!takeChosenPoint())
        return;
    m_leaving = true;
    m_deps.windows.show(QStringLiteral("ErrorWorkForm"));
    m_deps.windows.unload(kFormName);
}

// Serves both the button and closeEvent; the flag set first keeps a close event during the unload
// from calling this again.
void ErrorTopicForm::back()
{
    m_leaving = true;
    m_deps.windows.unload(kFormName);
    m_deps.windows.show(QStringLiteral("FunctionForm"));
}

void ErrorTopicForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void ErrorTopicForm::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the menu comes back as after 返回.
    if (!m_leaving)
        back();
    event->accept();
}

}  // namespace errorbook
