/*
 * Grades the candidate's work as the window is built, then shows the marks, the grader's messages,
 * the question and its analysis. The constructor lays out the controls and calls gradeAndFill,
 * which runs the grading and fills the list; a click or key release in the list then reloads the
 * texts for the selected row. Program state is shared throughout: it names the subject and set,
 * carries the error texts from the grader to the message box, and is reset by the destructor.
 * ExportAnswers separately unpacks the reference answers into the candidate's folder.
 */
#include "onmachine/OperScoreForm.h"

#include "platform/GuardedRichTextBox.h"

#include "archive/CompressModule.h"
#include "onmachine/OperPaperRow.h"
#include "onmachine/ScoreTotal.h"
#include "onmachine/ScreenForm.h"
#include "onmachine/SetNames.h"
#include "onmachine/TestModule.h"
#include "platform/Dialogs.h"
#include "platform/FolderGuard.h"
#include "platform/ItemViewCopy.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/PictureButton.h"
#include "platform/ReadingBox.h"
#include "platform/RichText.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "state/GerneralModule.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>

namespace onmachine {

namespace {

// Serves as both the object name and the key for unloading, so closeWindow depends on the window
// being registered under this same text.
const QString formName = QStringLiteral("OperScoreForm");

// Subjects are grouped by paper layout: Oper and Language have three questions, ThreeLevel has
// one, and None marks a code this window cannot grade.
enum class Kind { Oper, ThreeLevel, Language, None };

Kind kindOf(const QString& code)
{
    if (code == QLatin1String("T"))
        return Kind::Oper;
    if (code == QLatin1String("D") || code == QLatin1String("N") || code == QLatin1String("I"))
        return Kind::ThreeLevel;
    if (code == QLatin1String("C") || code == QLatin1String("V") || code == QLatin1String("B") ||
        code == QLatin1String("P") || code == QLatin1String("A"))
        return Kind::Language;
    return Kind::None;
}

} // namespace

// The order matters: gradeAndFill writes into the list, the label and the text boxes, so
// setupControls has to create them first. Grading runs inside the constructor, before the caller
// has the window.
OperScoreForm::OperScoreForm(OperScoreDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setFixedSize(800, 600); // 12000 x 9000 twips
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
    setupControls();
    new platform::WindowDrag(this, platform::DragVariant::Both);
    loadSkin();
    gradeAndFill();
}

// Ends the test whichever way the window goes away. 5400 seconds are the full 90 minutes, and
// ExamMode 0 leaves the mock test. ExportAnswers builds its folder path from ExamMode, so this
// reset must not happen while the window is still in use.
OperScoreForm::~OperScoreForm()
{
    state::ProgramState& s = m_deps.state;
    s.RemainSeconds = 5400;
    s.CurChoice = 0;
    s.CurBlank = 0;
    s.ExamMode = 0;
}

QLabel* OperScoreForm::addCaption(const QString& name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    // Lets the picture drawn by paintEvent show through behind the white text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(at);
    label->adjustSize();
    return label;
}

void OperScoreForm::setupControls()
{
    auto pictureButton = [this](const QString& name, const QString& normal, const QString& pressed) {
        auto* button = new platform::PictureButton(m_deps.pictures, this);
        button->setObjectName(name);
        button->setPictures(normal, pressed);
        return button;
    };
    m_minPicture = pictureButton(QStringLiteral("MinPicture"), QStringLiteral("res\\img\\OO2.bmp"),
                                 QStringLiteral("res\\img\\OO1.bmp"));
    m_minPicture->setFixedPictureSize(QSize(37, 23));
    m_minPicture->setPicture(QStringLiteral("res\\img\\OO2.bmp"));
    // Only the position is taken from the rectangle, so its size is 0; the button's size is set
    // separately in pixels.
    m_minPicture->move(platform::twipsRect(10600, 200, 0, 0).topLeft());
    m_offPicture = pictureButton(QStringLiteral("OffPicture"), QStringLiteral("res\\img\\PP2.bmp"),
                                 QStringLiteral("res\\img\\PP1.bmp"));
    m_offPicture->setFixedPictureSize(QSize(36, 23));
    m_offPicture->setPicture(QStringLiteral("res\\img\\PP2.bmp"));
    m_offPicture->move(platform::twipsRect(11200, 200, 0, 0).topLeft());
    m_operCommand1 =
        pictureButton(QStringLiteral("OperCommand1"), QStringLiteral("res\\img\\生成答案1-1.bmp"),
                      QStringLiteral("res\\img\\生成答案1-2.bmp"));
    m_operCommand1->setPicture(QStringLiteral("res\\img\\生成答案1-1.bmp"));
    m_operCommand1->move(platform::twipsRect(5880, 720, 0, 0).topLeft());

    addCaption(QStringLiteral("Label4"), QStringLiteral("总分："),
               platform::twipsRect(360, 960, 0, 0).topLeft());
    addCaption(QStringLiteral("Label2"), QStringLiteral("参考答案及解析"),
               platform::twipsRect(5715, 1560, 0, 0).topLeft());
    addCaption(QStringLiteral("Label3"), QStringLiteral("评分"),
               platform::twipsRect(405, 5625, 0, 0).topLeft());
    addCaption(QStringLiteral("Label5"), QStringLiteral("错误信息"),
               platform::twipsRect(5715, 5625, 0, 0).topLeft());

    m_scoreLabel = new QLabel(this);
    m_scoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    m_scoreLabel->setGeometry(platform::twipsRect(1320, 960, 855, 255));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10.5);
    m_scoreLabel->setFont(arial);
    QPalette red = m_scoreLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_scoreLabel->setPalette(red);

    const auto selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    m_question = new platform::GuardedRichTextBox(this);
    m_question->setObjectName(QStringLiteral("OperAnalyRichTextBox"));
    m_question->setGeometry(platform::twipsRect(360, 1980, 5115, 3435));
    m_analysis = new platform::GuardedRichTextBox(this);
    m_analysis->setObjectName(QStringLiteral("pingXi"));
    m_analysis->setGeometry(platform::twipsRect(5685, 1980, 6000, 3435));
    m_messages = new QTextEdit(this);
    m_messages->setObjectName(QStringLiteral("RichResultTextBox"));
    m_messages->setGeometry(platform::twipsRect(5685, 6015, 6000, 2595));
    for (QTextEdit* box :
         {static_cast<QTextEdit*>(m_question), static_cast<QTextEdit*>(m_analysis), m_messages}) {
        // setReadOnly replaces the interaction flags, so the selectable flags have to be set after
        // it. They allow selecting with mouse and keyboard but no editing.
        box->setReadOnly(true);
        box->setTextInteractionFlags(selectable);
    }

    m_scoreList = new QTreeWidget(this);
    m_scoreList->setObjectName(QStringLiteral("OperScoreListView"));
    platform::copyNothing(*m_scoreList);
    m_scoreList->setGeometry(platform::twipsRect(360, 6015, 5100, 2595));
    m_scoreList->setRootIsDecorated(false);
    m_scoreList->setColumnCount(4);
    m_scoreList->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("分值"), QStringLiteral("试题类型"),
                                  QStringLiteral("考生得分")});
    const int widths[] = {700, 700, 1240, 1000};
    // At 15 twips to a pixel, the integer division gives widths of 46, 46, 82 and 66 pixels.
    for (int i = 0; i < 4; ++i)
        m_scoreList->setColumnWidth(i, widths[i] / 15);
    m_scoreList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Arrow keys move the selection without a click, so the filter covers the keyboard where
    // itemClicked covers the mouse.
    m_scoreList->installEventFilter(this);

    connect(m_scoreList, &QTreeWidget::itemClicked, this, &OperScoreForm::showSelectedRow);
    connect(m_operCommand1, &platform::PictureButton::clicked, this, &OperScoreForm::ExportAnswers);
    connect(m_minPicture, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(m_offPicture, &platform::PictureButton::clicked, this, &OperScoreForm::closeWindow);
}

// The registry reference is copied to a local first, because unloading may destroy this window and
// m_deps with it. Nothing after the unload may touch a member, and callers return straight after
// this call.
void OperScoreForm::closeWindow()
{
    platform::WindowRegistry& windows = m_deps.windows;
    windows.unload(formName);
    windows.show(QStringLiteral("FunctionForm"));
}

void OperScoreForm::loadSkin()
{
    quint8 key = 1;
    platform::ShapeFormFromPicture(*this, m_deps.pictures.image(QStringLiteral("res\\img\\背景.bmp")), key);
    m_picture = m_deps.pictures.picture(QStringLiteral("res\\img\\上机答题(测试).gif"));
    update();
}

void OperScoreForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// The array has three entries for every subject. Unused ones are empty, so gradeAndFill can write
// all three rows without asking how many questions there are.
std::array<QString, 3> OperScoreForm::QuestionKinds(const QString& subjectCode)
{
    switch (kindOf(subjectCode)) {
    case Kind::Oper:
        return {QStringLiteral("程序填空题"), QStringLiteral("程序改错题"), QStringLiteral("程序设计题")};
    case Kind::ThreeLevel:
        return {QStringLiteral("程序题"), QString(), QString()};
    case Kind::Language:
        return {QStringLiteral("基本操作题"), QStringLiteral("简单应用题"), QStringLiteral("综合应用题")};
    case Kind::None:
        break;
    }
    return {};
}

void OperScoreForm::gradeAndFill()
{
    state::ProgramState& s = m_deps.state;
    // Cleared before the run so that messages of an earlier grading cannot appear beside the new
    // marks.
    s.OperErrorText1.clear();
    s.OperErrorText2.clear();
    s.OperErrorText3.clear();

    // The three rows exist even for a subject that is not graded, since the total and the initial
    // selection below use them.
    QList<QTreeWidgetItem*> rows;
    for (int i = 1; i <= 3; ++i)
        rows << new QTreeWidgetItem(QStringList{QString::number(i)});
    m_scoreList->addTopLevelItems(rows);

    const Kind kind = kindOf(s.SubjectCode);
    if (kind != Kind::None) {
        if (s.DbConnection) {
            // A failed read leaves only the full marks blank. The grading below runs regardless,
            // and ShowTopicInfo later tells the candidate the reason.
            const auto row = ReadOperPaperRow(*s.DbConnection, s.SubjectCode, s.TopicID);
            if (row) {
                // A ThreeLevel paper has one question, so only the first row gets a full mark.
                const int filled = kind == Kind::ThreeLevel ? 1 : 3;
                for (int i = 0; i < filled; ++i)
                    rows[i]->setText(1, row->FZ[size_t(i)]);
            }
        }
        const std::array<QString, 3> kinds = QuestionKinds(s.SubjectCode);
        for (int i = 0; i < 3; ++i)
            rows[i]->setText(2, kinds[size_t(i)]);

        ScoreCells cells;
        GradingRun run({s, m_deps.paths, m_deps.testModule, m_deps.compress, m_deps.entryPoints});
        run.run(cells);
        // The window is still loading: it closes once the registry holds it.
        if (run.refused())
            QMetaObject::invokeMethod(this, &OperScoreForm::closeWindow, Qt::QueuedConnection);
        for (int i = 0; i < 3; ++i)
            rows[i]->setText(3, cells[size_t(i)]);
    }

    // The total is computed from the cells as displayed, so an ungraded subject passes three empty
    // texts.
    ScoreCells shown;
    for (int i = 0; i < 3; ++i)
        shown[size_t(i)] = rows[i]->text(3);
    m_scoreLabel->setText(TotalText(shown));

    // Must follow the run, which produces the error texts shown here. Selecting the row below does
    // not emit itemClicked, so question 1 is loaded explicitly.
    ShowTopicInfo(1);
    ShowOperAnalysis(1);
    m_scoreList->setCurrentItem(rows[0]);
    // Comes last, so that whoever is told finds the marks and texts already in place.
    ReportGradingDone(m_deps.windows);
}

// Returns a reference into the shared program state, not a copy. Any number other than 1 or 2
// gives the third text, so the range has to be checked beforehand, as ShowTopicInfo does.
QString& OperScoreForm::errorText(int question) const
{
    state::ProgramState& s = m_deps.state;
    return question == 1 ? s.OperErrorText1 : question == 2 ? s.OperErrorText2 : s.OperErrorText3;
}

// The grader's messages show whether or not the question can be read: with a
// damaged bank they are what tells the candidate why the question scored 0.
void OperScoreForm::ShowTopicInfo(const qint32& Row)
{
    const state::ProgramState& s = m_deps.state;
    const Kind kind = kindOf(s.SubjectCode);
    const int question = kind == Kind::ThreeLevel ? 2 : Row;
    if (kind == Kind::None || question < 1 || question > 3)
        return;
    // Works on a copy because replace changes the string in place; the stored text keeps its CR
    // LF.
    QString messages = errorText(question);
    m_messages->setPlainText(messages.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Placed after the messages so that they still appear when there is no database connection.
    if (!s.DbConnection)
        return;
    const auto row = ReadOperPaperRow(*s.DbConnection, s.SubjectCode, s.TopicID);
    if (row)
        platform::readRtf(row->TM[size_t(question - 1)], *m_question->document());
    else
        m_question->setPlainText(DamagedBankText(s.TopicID, row.error().message));
    // Brings the view back to the top, since the previous question may have been scrolled down.
    platform::showFromStart(m_question);
}

// Takes a question number from 1, so 2 reads PX[1]. A failed read adds no message here, because
// ShowTopicInfo, called first for the same row, already shows the reason.
void OperScoreForm::ShowOperAnalysis(const qint32& n)
{
    const state::ProgramState& s = m_deps.state;
    if (kindOf(s.SubjectCode) == Kind::None || !s.DbConnection || n < 1 || n > 3)
        return;
    const auto row = ReadOperPaperRow(*s.DbConnection, s.SubjectCode, s.TopicID);
    if (row)
        platform::showRichText(m_analysis, row->PX[size_t(n - 1)]);
}

void OperScoreForm::showSelectedRow()
{
    const QList<QTreeWidgetItem*> selected = m_scoreList->selectedItems();
    if (selected.isEmpty())
        return;
    // The list counts from 0 and the question methods from 1, so the top row gives 1.
    const qint32 row = m_scoreList->indexOfTopLevelItem(selected.first()) + 1;
    ShowTopicInfo(row);
    ShowOperAnalysis(row);
}

bool OperScoreForm::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release because the list has moved its selection on the press by then. The
    // event is still passed on, so the list's own handling is unaffected.
    if (watched == m_scoreList && event->type() == QEvent::KeyRelease)
        showSelectedRow();
    return QWidget::eventFilter(watched, event);
}

// Empties and recreates the answer folder, announces it, unpacks the set's archive into it and
// opens it. If the folder cannot be prepared or the archive cannot be unpacked, the window closes
// and the function form comes back.
void OperScoreForm::ExportAnswers()
{
    const state::ProgramState& s = m_deps.state;
    const QString folder =
        CandidateFolderPath(m_deps.paths, s.ExamMode, s.TicketNumber) + QStringLiteral("/答案");
    TestModule& testModule = m_deps.testModule;
    // The short circuit matters: the folder is made only after the old content has been cleared,
    // so answers of another set do not mix with these.
    if (!testModule.ClearExamFolder(folder) || testModule.MakeRealFolder(folder) == FolderReady::Refused) {
        closeWindow();
        return;
    }
    m_deps.dialogs.message(QStringLiteral("已创建答案文件: ") + QDir::toNativeSeparators(folder),
                           QStringLiteral("Kavrin"), platform::MsgIcon::Information);
    if (!m_deps.compress.ExtractArchive(folder + u'/', AnswerArchivePath(m_deps.paths, s.SubjectCode, s.TopicID))) {
        closeWindow();
        return;
    }
    m_deps.launcher.openFolder(folder + u'/');
    // Only the files directly inside: subfolders are kept whole.
    testModule.walk().emptyFolder(platform::localPath(folder), [](const std::string& relative, bool isFolder) {
        // True keeps an entry. "a.csv" is removed, while "a.txt", "sub/a.csv" and the folder "sub"
        // stay.
        return isFolder || relative.find('/') != std::string::npos || !relative.ends_with(".csv");
    });
}

} // namespace onmachine
