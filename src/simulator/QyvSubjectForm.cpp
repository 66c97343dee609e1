/*
 * Runs the on-machine test window from set-up to close. The constructor builds the menus and
 * controls, brings up the timer bar, has the candidate folder rebuilt and shows question 1; if the
 * rebuild yields nothing, it queues closeRefused, which unloads the window and goes back to
 * QyvMain. Question texts are read from the database through paperField, while the done marks come
 * from comparing the files' present times with those kept from the unpack. gm.ForceClose, shared
 * with the timer bar, decides whether a close request ends the window or only hides it.
 */
#include "simulator/QyvSubjectForm.h"

#include "platform/CopyGuardedBox.h"
#include "platform/Dialogs.h"
#include "platform/HelpViewer.h"
#include "platform/Launcher.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "simulator/AnswerMenu.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/QyvTipForm.h"
#include "simulator/SubjectProfile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace simulator {

namespace {

// At 15 twips to a pixel, 9540 / 15 = 636 and 5880 / 15 = 392. Text1 therefore starts on the first
// row outside the client, which clips it from view while it can still hold the focus.
constexpr QSize kClientSize(636, 392);  // 9540 twips wide; Text1 at 5880 lies just below

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// These subjects get one kind button instead of three; the constructor hides the other two.
bool isOneQuestionSubject(const QString& code)
{
    return code == QLatin1String("SJ") || code == QLatin1String("WL") || code == QLatin1String("XX");
}

// Indexed by question number minus one, so the order must stay that of the kind buttons.
const char* const kQuestionFields[] = {"One_questions", "Two_questions", "Three_questions"};

}  // namespace

// Reads the paper row afresh on each call. No connection, a failed query and a missing row all
// give an empty string, so a caller cannot tell them from a field that is stored empty.
QString paperField(const GerneralModule& gm, const QString& field)
{
    if (!gm.DbConnection)
        return {};
    // A table name cannot be bound as a parameter, so it is joined into the text; the paper number
    // is bound.
    const auto rows = gm.DbConnection->query(QStringLiteral("SELECT * FROM ") + handleTable(gm.SubjectCode)
                                                 + QStringLiteral(" WHERE Copy_ID = ?"),
                                             {gm.PaperNumber});
    if (!rows.ok() || rows->empty())
        return {};
    return rows->front().text(field);
}

QyvSubjectForm::QyvSubjectForm(QyvSubjectFormServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("QyvSubjectForm"));
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(12);
    setFont(song);
    setupMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // No layout manages this window, so the client is pushed down by the menu bar's height by
    // hand. That is why setupMenus has to run first.
    const int menuHeight = m_menuBar->sizeHint().height();
    client->setGeometry(0, menuHeight, kClientSize.width(), kClientSize.height());
    setupControls(client);
    setFixedSize(kClientSize.width(), menuHeight + kClientSize.height());

    // Load, in order.
    auto& gm = m_services.base.gm;
    const SubjectProfileEntry& profile = gm.profile();
    m_candidateFolder = candidateFolderPath(gm.paths(), gm.TicketNumber);
    m_testDirLabel->setToolTip(m_candidateFolder);
    // Eliding on the left keeps the end of a long path readable; the tooltip set above still gives
    // the whole of it.
    m_testDirLabel->setText(
        m_testDirLabel->fontMetrics().elidedText(m_candidateFolder, Qt::ElideLeft, m_testDirLabel->width()));
    m_services.base.windows.show(QStringLiteral("QyvTipForm"));
    gm.OperQuestionNo = 1;
    if (isOneQuestionSubject(gm.SubjectCode)) {
        // The single button moves to 5760, the middle of the three places set in setupControls, so
        // that it does not stand off to one side.
        m_kindButtons[0]->setText(profile.questions[0].name);
        m_kindButtons[0]->move(platform::twipsToPixels(5760), m_kindButtons[0]->y());
        m_kindButtons[1]->hide();
        m_kindButtons[2]->hide();
    } else {
        // Both limits are needed: there are three buttons, and the profile may list fewer
        // questions. A button without a question keeps its design caption.
        for (size_t i = 0; i < 3 && i < profile.questions.size(); ++i)
            m_kindButtons[i]->setText(profile.questions[i].name);
    }
    // An unset prepareTestDir counts as a failed rebuild. On success the times are kept as the
    // baseline for refreshDoneMarks.
    if (const auto times =
            m_services.prepareTestDir ? m_services.prepareTestDir() : std::optional<FileTimes>()) {
        m_unpackTimes = *times;
        m_prepared = true;
    } else {
        // Still loading: the registry takes the window in after this returns.
        QMetaObject::invokeMethod(this, &QyvSubjectForm::closeRefused, Qt::QueuedConnection);
    }
    // Copy_ID is the key the row is searched by, so an empty answer means that no row could be
    // read. The check is skipped after a failed rebuild, which has already shown its own message.
    // The window stays open either way.
    if (m_prepared && paperField(gm, QStringLiteral("Copy_ID")).isEmpty())
        gm.dialogs().message(
            QStringLiteral("题库中没有第 %1 套上机试题，请重新安装程序。").arg(gm.PaperNumber),
            quillexCaption(), platform::MsgIcon::Exclamation);
    showQuestion(1);
    setWindowTitle(testWindowCaptionFor(profile, gm.TicketNumber));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

// Takes down the two windows that belong to this test. ForceClose is cleared last, so that the
// next test window again starts with a close that only hides.
QyvSubjectForm::~QyvSubjectForm()
{
    // The analysis window shows this test's paper; the next test opens its own.
    m_services.base.windows.unload(QStringLiteral("FrmTxt"));
    m_services.base.windows.unload(QStringLiteral("QyvTipForm"));
    m_services.base.gm.ForceClose = 0;
}

void QyvSubjectForm::setupMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the window on platforms with a global menu bar; the client's position
    // counts on its height.
    m_menuBar->setNativeMenuBar(false);
    m_testSubject = m_menuBar->addMenu(QStringLiteral("答题(&S)"));
    m_testSubject->setObjectName(QStringLiteral("TestSubject"));
    // All three items start with the same caption. refreshDoneMarks replaces the texts later, and
    // Launch_Click works from whatever text an item then shows.
    for (int i = 0; i < 3; ++i) {
        QAction* item = m_testSubject->addAction(newProjectCaption());
        item->setObjectName(QStringLiteral("Launch(%1)").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { Launch_Click(i); });
        m_launch[size_t(i)] = item;
    }
    // The captions are set as the menu opens, before its items show.
    connect(m_testSubject, &QMenu::aboutToShow, this, &QyvSubjectForm::refreshDoneMarks);

    // An action placed directly on the bar, so one click opens the analysis without a drop-down.
    QAction* analysis = m_menuBar->addAction(QStringLiteral("当前题解析(&F)"));
    analysis->setObjectName(QStringLiteral("DQTJX"));
    connect(analysis, &QAction::triggered, this,
            [this] { m_services.base.windows.show(QStringLiteral("FrmTxt")); });

    QMenu* help = m_menuBar->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("Help"));
    QAction* helpOne = help->addAction(QStringLiteral("系统帮助"));
    helpOne->setObjectName(QStringLiteral("Help_One"));
    connect(helpOne, &QAction::triggered, this, &QyvSubjectForm::Help_One_Click);
    QAction* helpTwo = help->addAction(QStringLiteral("关于(&A)"));
    helpTwo->setObjectName(QStringLiteral("Help_Two"));
    connect(helpTwo, &QAction::triggered, this,
            [this] { m_services.base.windows.show(QStringLiteral("QyvAboutFrm")); });
    m_menuBar->adjustSize();
}

// Picture2 is the background and also the parent of the buttons, labels and question box, so their
// positions count from its corner. Text1 hangs on the client instead.
void QyvSubjectForm::setupControls(QWidget* client)
{
    auto* picture2 = new QLabel(client);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setGeometry(0, 0, kClientSize.width(), kClientSize.height());
    picture2->setPixmap(m_services.base.pictures.picture(skinPicture()));
    picture2->setScaledContents(true);

    const char* const names[] = {"BasicOperation", "Simpleapplication", "Synapplication"};
    const char16_t* const captions[] = {u"基本操作题", u"简单应用题", u"综合应用题"};
    const int lefts[] = {3960, 5760, 7560};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf16(captions[i]), picture2);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setGeometry(platform::twipsRect(lefts[i], 240, 1485, 495));
        button->setFont(arial(10.5));
        // Button indexes run from 0 and question numbers from 1: the middle button, i = 1, shows
        // question 2.
        connect(button, &QPushButton::clicked, this, [this, k = i + 1] { showQuestion(k); });
        m_kindButtons[size_t(i)] = button;
    }

    m_label1 = new QLabel(QStringLiteral("考生文件夹"), picture2);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(arial(10.5, true));
    m_label1->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    m_label1->move(platform::twipsToPixels(1320), platform::twipsToPixels(240));
    m_label1->adjustSize();
    m_testDirLabel = new QLabel(picture2);
    m_testDirLabel->setObjectName(QStringLiteral("TestDirLabel"));
    m_testDirLabel->setGeometry(platform::twipsRect(480, 480, 2775, 255));
    m_testDirLabel->setFont(arial(10.5));
    m_testDirLabel->setAlignment(Qt::AlignCenter);
    m_testDirLabel->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    // A QLabel has no click signal, so eventFilter turns a mouse release on either label into
    // opening the folder.
    for (QLabel* l : {m_label1, m_testDirLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    m_question = new platform::CopyGuardedBox(picture2);
    m_question->setObjectName(QStringLiteral("DBRichTextBox"));
    m_question->setGeometry(platform::twipsRect(250, 1070, 9020, 4760));
    m_question->setReadOnly(true);
    // The box and its viewport are separate widgets, and mouse events over the text arrive at the
    // viewport. Focus policy and event filter must therefore be set on both.
    m_question->setFocusPolicy(Qt::NoFocus);
    m_question->viewport()->setFocusPolicy(Qt::NoFocus);
    m_question->installEventFilter(this);
    m_question->viewport()->installEventFilter(this);

    m_text1 = new QLineEdit(client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(platform::twipsRect(0, 5880, 255, 360));
    // The box's keys arrive at Text1, which holds the focus for it. The typed
    // Ctrl+C empties the clipboard too, so that it ends empty whichever key
    // the candidate lets go of first.
    for (QWidget* keys : {static_cast<QWidget*>(m_question), static_cast<QWidget*>(m_text1)})
        new platform::CtrlCGuard(keys, platform::CtrlCGuard::TypedAndKeyUp);
}

// k must be 1 to 3, as it indexes the field names unchecked. For k = 2 it stores 2 in
// OperQuestionNo and shows Two_questions. A text that cannot be read leaves the box with an empty
// string.
void QyvSubjectForm::showQuestion(int k)
{
    auto& gm = m_services.base.gm;
    gm.OperQuestionNo = qint16(k);
    const QString text = paperField(gm, QString::fromLatin1(kQuestionFields[k - 1]));
    platform::showRichText(m_question, text);
}

// Lists the folder anew each time the menu opens, so files changed since the last opening are
// judged by their present write time against m_unpackTimes.
void QyvSubjectForm::refreshDoneMarks()
{
    std::vector<MarkedFile> files;
    for (const QString& name : candidateFiles(m_services.walk, m_candidateFolder))
        files.push_back(
            {name, doneMark(m_unpackTimes, name, lastWriteTime(m_candidateFolder + u'/' + name))});
    std::array<QString, 3> captions;
    for (size_t i = 0; i < 3; ++i)
        captions[i] = m_launch[i]->text();
    // The present captions go in and the new ones come out: the menu items themselves carry the
    // captions from one opening to the next.
    captions = answerMenuCaptions(m_services.base.gm.SubjectCode, files, captions);
    for (size_t i = 0; i < 3; ++i)
        m_launch[i]->setText(captions[i]);
}

// The plan is made from the captions of the first item and the clicked one, not from the index
// alone. A change to the caption texts therefore reaches the tool start as well.
void QyvSubjectForm::Launch_Click(int i)
{
    auto& gm = m_services.base.gm;
    const ToolStart start =
        planToolStart(GetVisualStudioDir(m_services.registry), gm.profile(), m_launch[0]->text(),
                      m_launch[size_t(i)]->text(), m_candidateFolder);
    // A tool that is not there, or does not start, is not installed as far as the candidate can tell.
    if (start.installed && QFileInfo(start.program).isFile()
        && m_services.base.launcher.startProgram(start.program, start.arguments, start.workingDir))
        return;
    gm.dialogs().message(installMessage(gm.IdeName), QStringLiteral("安装提示"),
                         platform::MsgIcon::Information);
}

void QyvSubjectForm::Help_One_Click()
{
    auto& gm = m_services.base.gm;
    const QString page = gm.paths().path(platform::HelpViewer::pageFor(gm.profile().helpFile));
    // Checked first so that a missing page gives a message with its full path instead of a viewer
    // without content.
    if (!QFileInfo(page).isFile()) {
        gm.dialogs().message(QStringLiteral("找不到帮助文件：") + page, quillexCaption(),
                             platform::MsgIcon::Exclamation);
        return;
    }
    auto* viewer = new platform::HelpViewer(page);
    viewer->show();
}

void QyvSubjectForm::openCandidateFolder()
{
    m_services.base.launcher.openFolder(m_candidateFolder);
}

bool QyvSubjectForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Presses, releases, double clicks and moves are swallowed, so no selection can start. Wheel
    // events are not among them and still reach the box for scrolling.
    if (watched == m_question || watched == m_question->viewport()) {
        // The question box never keeps the focus and takes no selection.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove) {
            m_text1->setFocus();
            return true;
        }
    }
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The rectangle test lets the user drag off the label to call the click off.
    if ((watched == m_label1 || watched == m_testDirLabel) && type == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton
            && static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint()))
            openCandidateFolder();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// With ForceClose at 0 the window hides and tells the timer bar, whose toggle must then offer to
// show it again. Any other value, such as the -1 set by endTest and closeRefused, lets the close
// through.
void QyvSubjectForm::closeEvent(QCloseEvent* event)
{
    if (m_services.base.gm.ForceClose != 0) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
    auto& windows = m_services.base.windows;
    if (windows.isLoaded(QStringLiteral("QyvTipForm"))) {
        if (auto* bar = windows.windowAs<QyvTipForm>(QStringLiteral("QyvTipForm")))
            bar->markTestWindowHidden();
    }
}

// ForceClose has to be nonzero around the unload, or closeEvent would refuse it. The references
// are taken beforehand so that the last two steps do not reach through members of an unloaded
// window.
void QyvSubjectForm::closeRefused()
{
    auto& gm = m_services.base.gm;
    auto& windows = m_services.base.windows;
    gm.ForceClose = -1;
    windows.unload(objectName());
    gm.ForceClose = 0;
    windows.show(QStringLiteral("QyvMain"));
}

}  // namespace simulator
