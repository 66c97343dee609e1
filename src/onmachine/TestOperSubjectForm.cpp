/*
 * Builds the mock test's question window and keeps it alive until the test ends. Construction lays
 * out the menu bar and controls, fills the folder label, opens the exam bar, has the candidate
 * folder prepared and shows question 1. After that, the three buttons lead to showQuestion, which
 * reads the text from the database by TopicID, and the answer menu leads to launchTool. ForceClose
 * in the shared module decides whether a close merely hides the window or is accepted, and the
 * destructor unloads the bar and clears that flag.
 */
#include "onmachine/TestOperSubjectForm.h"

#include "onmachine/MockEntryWindow.h"
#include "onmachine/QuestionWindow.h"
#include "onmachine/SetNames.h"
#include "onmachine/TipForm.h"
#include "platform/aboutfrm.h"
#include "platform/CopyGuardedBox.h"
#include "platform/HandCursor.h"
#include "platform/Launcher.h"
#include "platform/ReadingBox.h"
#include "platform/ScreenPlacement.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"
#include "state/TarvoConfig.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace onmachine {

namespace {

// Twips at 15 to the pixel, so 641 by 393 pixels. The menu bar is not included; its height is
// added where the window size is fixed.
constexpr QSize kClientSize(9615 / 15, 5895 / 15);

DevToolLaunch::Settings toolSettings(const state::GerneralModule& m)
{
    return {m.paths().bareAppDir(), m.config().value(state::tarvo_setting::ToolFileName), m.IdeName, m.SubjectCode};
}

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The comparison is exact and case-sensitive, so "t" or an empty code matches nothing in the list.
bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

// The m_tool initialiser reads m_deps, because deps has been moved from by then. This works only
// while m_deps is declared before m_tool in the class.
TestOperSubjectForm::TestOperSubjectForm(MockTestWindowDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_deps(std::move(deps)),
      m_tool(m_deps.module.dialogs(), m_deps.launcher, toolSettings(m_deps.module))
{
    setObjectName(QStringLiteral("TestOperSubjectForm"));
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setFont(songTi(12, false));
    // The built-in background: plain light grey.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    // The menus come first because the client area's top and the window's height are both taken
    // from the menu bar's size hint.
    setupMenus();
    auto* client = new QWidget(this);
    client->setGeometry(0, m_menuBar->sizeHint().height(), kClientSize.width(), kClientSize.height());
    setupControls(client);
    setFixedSize(kClientSize.width(), m_menuBar->sizeHint().height() + kClientSize.height());

    // Load, in order: folder label, exam bar, captions, candidate folder, question 1.
    const auto& m = m_deps.module;
    // A deep candidate root would push the folder's own name out of the
    // label, so a path too long for it loses its beginning instead.
    const QString folder = QDir::toNativeSeparators(CandidateFolderPath(m.paths(), 1, m.TicketNumber));
    // The label may show a shortened path, so the tooltip carries the full one.
    m_testDirLabel->setToolTip(folder);
    // Eliding measures with the label's own font and width, so setupControls must have set both
    // already.
    m_testDirLabel->setText(
        m_testDirLabel->fontMetrics().elidedText(folder, Qt::ElideLeft, m_testDirLabel->contentsRect().width()));
    m_deps.windows.show(QStringLiteral("TipForm"));
    // These four subjects are programming tests and rename the buttons; other codes keep the
    // captions given in setupControls.
    if (isOneOf(m.SubjectCode, {"T", "D", "N", "I"})) {
        m_operButtons[0]->setText(QStringLiteral("程序填空题"));
        m_operButtons[1]->setText(QStringLiteral("程序改错题"));
        m_operButtons[2]->setText(QStringLiteral("程序设计题"));
    }
    // An unset callback counts as success. After a refusal construction still runs to its end, and
    // the queued close is dropped if the window is destroyed first.
    if (m_deps.prepareTestDir && !m_deps.prepareTestDir()) {
        // Still loading: the registry takes the window in after this returns.
        QMetaObject::invokeMethod(
            this, [this] { closeRefusedQuestionWindow(m_deps.windows, m_deps.module); },
            Qt::QueuedConnection);
    }
    showQuestion(1);

    // Centring comes last, when the fixed size is known.
    platform::centreOnScreen(*this, platform::ScreenArea::Whole);
}

// The bar lives no longer than this window. Clearing ForceClose makes the next question window's
// close button hide it again instead of ending it.
TestOperSubjectForm::~TestOperSubjectForm()
{
    m_deps.windows.unload(QStringLiteral("TipForm"));
    m_deps.module.ForceClose = 0;
}

void TestOperSubjectForm::setupMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the window on platforms with a global menu bar; otherwise the height
    // reserved for it would not match.
    m_menuBar->setNativeMenuBar(false);
    QMenu* answer = m_menuBar->addMenu(QStringLiteral("答题（&S）"));
    answer->setObjectName(QStringLiteral("TestSubject"));
    const struct {
        const char* name = nullptr;
        const char* text = nullptr;
        QuestionFile file;
    } items[] = {{"blank", "blank1.c", QuestionFile::Blank},
                 {"modi", "modi1.c", QuestionFile::Modi},
                 {"prog", "prog1.c", QuestionFile::Prog}};
    for (const auto& item : items) {
        QAction* action = answer->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        // The file kind is copied into the lambda, since the items array is gone by the time the
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, f = item.file] { launchTool(f); });
    }
    QMenu* help = m_menuBar->addMenu(QStringLiteral("帮助（&H）"));
    help->setObjectName(QStringLiteral("help"));
    QAction* hel = help->addAction(QStringLiteral("帮助"));
    hel->setObjectName(QStringLiteral("hel"));
    connect(hel, &QAction::triggered, this, [this] {
        // A missing help program is passed over, as on the main menu.
        m_deps.launcher.startProgram(m_deps.module.paths().path(QStringLiteral("help\\Lintra_Help.exe")), {});
    });
    QAction* about = help->addAction(QStringLiteral("关于（VORN）"));
    about->setObjectName(QStringLiteral("about"));
    // Each call creates a new box; as a child of this window it cannot outlive it.
    connect(about, &QAction::triggered, this, [this] { (new platform::aboutfrm(this))->show(); });
    m_menuBar->adjustSize();
}

void TestOperSubjectForm::setupControls(QWidget* client)
{
    auto* band = new QWidget(client);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setGeometry(platform::twipsRect(0, 0, 9615, 1335));

    auto* folderFrame = new QGroupBox(band);
    folderFrame->setObjectName(QStringLiteral("Frame1"));
    folderFrame->setGeometry(platform::twipsRect(120, 0, 3255, 1095));
    auto* folderCaption = new QLabel(QStringLiteral("考生文件夹"), folderFrame);
    folderCaption->setObjectName(QStringLiteral("Label1"));
    folderCaption->setGeometry(platform::twipsRect(1080, 240, 1335, 255));
    folderCaption->setFont(arial(10.5, true));
    folderCaption->setStyleSheet(QStringLiteral("color: blue;"));
    m_testDirLabel = new QLabel(folderFrame);
    m_testDirLabel->setObjectName(QStringLiteral("TestDirLabel"));
    m_testDirLabel->setGeometry(platform::twipsRect(240, 600, 2775, 375));
    m_testDirLabel->setFont(arial(10.5, false));
    m_testDirLabel->setStyleSheet(QStringLiteral("color: red; background: transparent;"));

    auto* buttonFrame = new QGroupBox(band);
    buttonFrame->setObjectName(QStringLiteral("Frame2"));
    buttonFrame->setGeometry(platform::twipsRect(3480, 0, 6015, 1095));
    const char* builtIn[] = {"基本操作题", "简单应用题", "综合应用题"};
    // The lefts are 1920 twips apart and a button is 1455 wide, which leaves a gap of 465 between
    // neighbours.
    const int lefts[] = {360, 2280, 4200};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(builtIn[i]), buttonFrame);
        button->setObjectName(QStringLiteral("Oper%1Button").arg(i + 1));
        button->setGeometry(platform::twipsRect(lefts[i], 360, 1455, 495));
        button->setFont(arial(10.5, false));
        // A click does not move the keyboard focus to the button; only the Tab key does.
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(platform::handCursor());
        // Buttons count from 0 and questions from 1, so the first button asks for question 1.
        connect(button, &QPushButton::clicked, this, [this, n = i + 1] { showQuestion(n); });
        m_operButtons[i] = button;
    }

    m_question = new platform::CopyGuardedBox(client);
    m_question->setObjectName(QStringLiteral("DBRichTextBox"));
    // The box ends at 1320 + 4575 = 5895 twips, the client's full height. It starts one pixel
    // above the band's foot at 1335 and, being created later, lies over it.
    m_question->setGeometry(platform::twipsRect(0, 1320, 9615, 4575));
    m_question->setReadOnly(true);
    m_question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Both objects need the filter: key presses arrive at the box itself, mouse releases at its
    // viewport.
    m_question->installEventFilter(this);
    m_question->viewport()->installEventFilter(this);
}

// Question n is column TM followed by n, so 2 reads TM2 from the set's row. Without a table, a
// connection, a row or a rich text callback the box keeps its previous text, but OperQuestionNo
// still becomes n.
void TestOperSubjectForm::showQuestion(int n)
{
    auto& m = m_deps.module;
    const QString table = state::sjtTable(m.SubjectCode);
    if (!table.isEmpty() && m.DbConnection) {
        // TopicID is bound as a parameter; a table name cannot be bound in SQL, so it is joined
        // into the text.
        const auto rows = m.DbConnection->query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE TH = ?"),
                                                {m.TopicID});
        if (rows.ok() && !rows->empty() && m_deps.setRichText) {
            m_deps.setRichText(m_question, rows->front().text(QStringLiteral("TM") + QString::number(n)));
            platform::showFromStart(m_question);
        }
    }
    m.OperQuestionNo = n;
}

// The folder is worked out at each launch from the current ExamMode and ticket, while the tool's
// settings were gathered once at construction.
void TestOperSubjectForm::launchTool(QuestionFile file)
{
    const auto& m = m_deps.module;
    m_tool.launch(CandidateFolderPath(m.paths(), m.ExamMode, m.TicketNumber), file);
}

// The tool is told of every activation of the window, and the event then takes its normal course.
bool TestOperSubjectForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_tool.activate();
    return QWidget::event(event);
}

// The filter runs before the box handles the event, so a selection is already gone when a key such
// as Ctrl+C arrives. The event itself is passed on.
bool TestOperSubjectForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_question && (watched == m_question || watched == m_question->viewport())) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonRelease)
            collapseSelection();
    }
    return QWidget::eventFilter(watched, event);
}

void TestOperSubjectForm::collapseSelection()
{
    // textCursor returns a copy, so the cleared cursor has to be set back to take effect.
    QTextCursor c = m_question->textCursor();
    if (c.hasSelection()) {
        c.clearSelection();
        m_question->setTextCursor(c);
    }
}

// With ForceClose at 0 the close only hides the window and marks the bar hidden, so the bar's next
// click shows it again. TipForm sets the flag to -1 before it unloads this window, which lets the
// close through.
void TestOperSubjectForm::closeEvent(QCloseEvent* event)
{
    if (m_deps.module.ForceClose != 0) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
    if (auto* bar = dynamic_cast<TipForm*>(m_deps.windows.loaded(QStringLiteral("TipForm"))))
        bar->setHiddenState();
}

}  // namespace onmachine
