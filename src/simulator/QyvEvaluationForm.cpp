/*
 * Grades the finished test and lets the candidate look through the result. The constructor only
 * builds the controls, so Form_Load has to follow it: it grades, fills the score list and shows
 * question 1. The score rows and the three question buttons all lead to ShowOperTopic, which reads
 * the paper's row again and takes the messages from the shared GerneralModule. toggleHeight opens
 * and folds the lower part of the window, and exportAnswers unpacks the reference answers. Closing
 * passes through unload, which resets the shared test state before the start form shows.
 */
#include "simulator/QyvEvaluationForm.h"

#include "archive/CompressModule.h"
#include "platform/CopyGuardedBox.h"
#include "platform/Dialogs.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/HandCursor.h"
#include "platform/ItemViewChoice.h"
#include "platform/ItemViewCopy.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/PictureButton.h"
#include "platform/Processes.h"
#include "platform/ReadingBox.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "simulator/EvaluationRules.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/SubjectProfile.h"
#include "simulator/TestDirectory.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>

namespace simulator {

namespace {

namespace ev = evaluation;

QFont pointFont(const QString& face, double points, bool bold = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// These three arrays run in step: index 0 to 2 picks the text, the analysis and the full mark of
// questions 1 to 3.
const std::array<QString, 3> questionFields{QStringLiteral("One_questions"), QStringLiteral("Two_questions"),
                                            QStringLiteral("Three_questions")};
const std::array<QString, 3> analysisFields{QStringLiteral("One_Analysis"), QStringLiteral("Two_Analysis"),
                                            QStringLiteral("Three_Analysis")};
const std::array<QString, 3> valueFields{QStringLiteral("One_Value"), QStringLiteral("Two_Value"),
                                         QStringLiteral("Three_Value")};

}  // namespace

// The services hold references, so the objects behind them must outlive the form.
QyvEvaluationForm::QyvEvaluationForm(QyvEvaluationServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(std::move(services))
{
    setObjectName(QStringLiteral("QyvEvaluationForm"));
    setWindowTitle(QStringLiteral("VORN模拟考试软件"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twipsToPixels(9000), platform::twipsToPixels(ev::collapsedHeight));
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not put
    // the hover pictures back.
    setMouseTracking(true);
    setupControls();
    m_drag = new platform::WindowDrag(this, platform::DragVariant::TopTenth);
}

QyvEvaluationForm::~QyvEvaluationForm() = default;

// Makes a button whose pictures share one stem: number 1 is the normal face, 2 the hover face and
// 3 the pressed one. The face to start with is set later, by Form_Load for the single buttons and
// by resetQuestionPictures for the question buttons.
platform::PictureButton* QyvEvaluationForm::addButton(const QString& name, const QString& stem, QRect rect)
{
    auto* button = new platform::PictureButton(m_services.pictures, this);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFixedPictureSize(rect.size());
    button->setPictures(ev::picturePath(stem, 1), ev::picturePath(stem, 3));
    button->setHoverPicture(ev::picturePath(stem, 2));
    return button;
}

// Makes a read-only text box that is a child of the form. With guarded set it is a CopyGuardedBox,
// which callers still handle as a plain QTextEdit.
QTextEdit* QyvEvaluationForm::addRichTextBox(const QString& name, QRect rect, bool guarded)
{
    QTextEdit* box = guarded ? new platform::CopyGuardedBox(this) : new QTextEdit(this);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setReadOnly(true);
    box->setFont(pointFont(QStringLiteral("宋体"), 9));
    return box;
}

void QyvEvaluationForm::setupControls()
{
    using platform::twipsRect;
    m_labelLevel = new QLabel(this);
    m_labelLevel->setObjectName(QStringLiteral("LabelLevel"));
    m_labelLevel->setFont(pointFont(QStringLiteral("Arial"), 14.25, true));
    m_labelLevel->setForegroundRole(QPalette::HighlightedText);
    m_labelLevel->move(platform::twipsToPixels(3240), platform::twipsToPixels(65));

    m_offPicture = addButton(QStringLiteral("OffPicture"), ev::returnStem(), twipsRect(7980, 70, 780, 300));

    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(twipsRect(100, 730, 4215, 4730));
    // The frame is only drawn. Mouse events pass through it to the form, so moves over its empty
    // parts still reach mouseMoveEvent.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* caption = new QLabel(QStringLiteral("本次考试成绩："), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(pointFont(QStringLiteral("微软雅黑"), 15.75));
    caption->move(platform::twipsToPixels(240), platform::twipsToPixels(1440));
    caption->adjustSize();

    m_labScore = new QLabel(QStringLiteral("0"), this);
    m_labScore->setObjectName(QStringLiteral("LabScore"));
    m_labScore->setFont(pointFont(QStringLiteral("Times New Roman"), 42));
    m_labScore->move(platform::twipsToPixels(2520), platform::twipsToPixels(1200));
    m_labScore->adjustSize();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("OperScoreListView"));
    platform::copyNothing(*m_list);
    m_list->setGeometry(twipsRect(200, 2640, 4050, 2200));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("分值"), QStringLiteral("试题类型"),
                             QStringLiteral("考生得分")});
    const int columnWidths[] = {40, 50, 90, 70};
    for (int i = 0; i < 4; ++i)
        m_list->setColumnWidth(i, columnWidths[i]);
    // Rows count from 0 and questions from 1, so a click on the first row shows question 1. An
    // item that is not a top-level row gives -1, hence question 0, which ShowOperTopic ignores.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowOperTopic(m_list->indexOfTopLevelItem(item) + 1); });

    m_topic = addRichTextBox(QStringLiteral("TopicRichTextBox"), twipsRect(4410, 850, 4410, 4480), true);
    m_picAnswer = addButton(QStringLiteral("PicAnswer"), ev::answerStem(), twipsRect(1500, 5000, 1425, 390));

    // The lookup may find no profile; the stems then stay empty and the controls are still built.
    const SubjectProfileEntry* profile = findSubjectProfile(m_services.gm.SubjectCode);
    const std::array<QString, 3> stems =
        profile ? ev::questionButtonStems(*profile) : std::array<QString, 3>{};
    const QString names[] = {QStringLiteral("HomeCommand"), QStringLiteral("PreCommand"),
                             QStringLiteral("NextCommand")};
    const QRect places[] = {twipsRect(210, 5650, 1290, 390), twipsRect(1570, 5650, 1290, 390),
                            twipsRect(2950, 5650, 1290, 375)};
    for (int i = 0; i < 3; ++i) {
        // An empty stem falls back to the first one: if stems[1] is empty, PreCommand gets the
        // pictures of HomeCommand.
        auto* button =
            addButton(names[i], stems[size_t(i)].isEmpty() ? stems[0] : stems[size_t(i)], places[i]);
        button->setCursor(platform::handCursor());
        // The index is captured by value because the loop is long over when a click comes.
        // HomeCommand, with i = 0, shows question 1.
        connect(button, &platform::PictureButton::clicked, this, [this, i] { ShowOperTopic(i + 1); });
        m_questionButtons[size_t(i)] = button;
    }
    m_endCommand =
        addButton(QStringLiteral("EndCommand"), ev::exportStem(), twipsRect(7210, 5650, 1485, 390));
    m_endCommand->setCursor(platform::handCursor());

    m_error = addRichTextBox(QStringLiteral("ErrorRichTextBox"), twipsRect(210, 6470, 3650, 4180));
    m_analysis = addRichTextBox(QStringLiteral("AnalyRichTextBox"), twipsRect(4040, 6470, 4780, 4180), true);
    m_rtbTemp = addRichTextBox(QStringLiteral("RTBTemp"), twipsRect(240, 11880, 255, 375));
    m_rtbTemp->setVisible(false);
    // The two boxes made with guarded set get a keyboard guard as well; the error box gets
    // neither.
    for (QTextEdit* guarded : {m_topic, m_analysis})
        new platform::CtrlCGuard(guarded, platform::CtrlCGuard::TypedAndKeyUp);

    using platform::PictureButton;
    connect(m_picAnswer, &PictureButton::clicked, this, &QyvEvaluationForm::toggleHeight);
    connect(m_endCommand, &PictureButton::clicked, this, &QyvEvaluationForm::exportAnswers);
    // PicAnswer's picture comes back only on its own release and over EndCommand.
    connect(m_endCommand, &PictureButton::mouseMoved, m_picAnswer, &PictureButton::restoreNormalPicture);
    connect(m_offPicture, &PictureButton::clicked, this, &QWidget::close);
}

// Call once, after the constructor and before the window is of use: until then there is no
// background, no score and no question text.
void QyvEvaluationForm::Form_Load()
{
    GerneralModule& gm = m_services.gm;
    const SubjectProfileEntry& profile = gm.profile();
    m_background = m_services.pictures.picture(QStringLiteral("Image\\QyvEvaluation.jpg"));
    gm.EndDevelopmentTool(m_services.processes);
    MarkGradingCover(m_services.windows);
    m_labelLevel->setText(gm.SubjectTitle);
    m_labelLevel->adjustSize();
    // A subject with one question keeps only the first button. ShowOperTopic follows the same
    // profile list when it decides whether to load texts for questions 2 and 3.
    if (profile.questions.size() == 1) {
        m_questionButtons[1]->setVisible(false);
        m_questionButtons[2]->setVisible(false);
    }
    const platform::FolderWalk walk = platform::programFolderWalk(gm.paths());
    // Grading has to come before fillScores, which builds both the list and the total from
    // m_scores.
    m_scores = GradeOperAnswers({gm, gm.paths(), walk, m_services.grade});
    fillScores();
    for (auto* button : {m_offPicture, m_picAnswer, m_endCommand})
        button->setPicture(button->normalPicture());
    resetQuestionPictures();
    ShowOperTopic(1);
    centre();
}

// Centres the whole frame in the part of the primary screen that task bars leave free. With no
// screen the window stays where it is.
void QyvEvaluationForm::centre()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Fills the list and the total from m_scores. A full mark stays empty when the paper's row cannot
// be read, does not exist or lacks the column; the score rows and the total are built all the
// same.
void QyvEvaluationForm::fillScores()
{
    GerneralModule& gm = m_services.gm;
    std::array<QString, 3> fullMarks;
    const auto row = ReadOperPaperRow(gm);
    // Two tests: the first asks whether the read gave a result, the second whether that result
    // holds a row.
    if (row && row.value()) {
        for (size_t i = 0; i < 3; ++i)
            if (row.value()->hasColumn(valueFields[i]))
                fullMarks[i] = row.value()->text(valueFields[i]);
    }
    m_list->clear();
    for (const ev::ScoreRow& r : ev::scoreRows(gm.profile(), fullMarks, m_scores))
        new QTreeWidgetItem(m_list, {r.number, r.fullMarks, r.kind, r.score});
    platform::clearChoice(m_list);
    m_labScore->setText(ev::totalText(m_scores));
    m_labScore->adjustSize();
    QPalette palette = m_labScore->palette();
    // The colour is worked out from the label's text, so the total must already be set.
    palette.setColor(QPalette::WindowText, ev::totalColour(m_labScore->text()));
    m_labScore->setPalette(palette);
}

// Shows the text, the analysis and the grader's messages of question 1 to 3; other numbers change
// nothing. The two texts are loaded for question 1, or for each question when the profile has
// three. Otherwise, or when the row cannot be read, both boxes keep what they showed and only the
// messages change.
void QyvEvaluationForm::ShowOperTopic(int question)
{
    GerneralModule& gm = m_services.gm;
    if (question < 1 || question > 3)
        return;
    const size_t k = size_t(question - 1);
    if (gm.profile().questions.size() == 3 || question == 1) {
        const auto row = ReadOperPaperRow(gm);
        if (row && row.value()) {
            platform::showRichText(m_topic, row.value()->text(questionFields[k]));
            platform::showRichText(m_analysis, row.value()->text(analysisFields[k]));
        }
    }
    const QString& messages = question == 1   ? gm.OperErrorText1
                              : question == 2 ? gm.OperErrorText2
                                              : gm.OperErrorText3;
    m_error->setPlainText(messages);
}

void QyvEvaluationForm::toggleHeight()
{
    // The test compares pixels with pixels, both from the same conversion, so rounding cannot make
    // the collapsed height look different. A height other than the collapsed one folds the window.
    const int height = platform::twipsToPixels(this->height() == platform::twipsToPixels(ev::collapsedHeight)
                                                   ? ev::expandedHeight
                                                   : ev::collapsedHeight);
    setFixedHeight(height);
    // The window grows downwards from where it stands; keep the grown window on the screen.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        if (frame.bottom() > area.bottom())
            frame.moveBottom(area.bottom());
        // The top is checked last, so it wins when the window is taller than the screen. With an
        // area from 0 to 999 and a frame 1100 high, the bottom goes to 999 and the top to -100;
        // this step then brings the top back to 0, and the return button stays in reach.
        if (frame.top() < area.top())
            frame.moveTop(area.top());
        move(frame.topLeft());
    }
}

// Runs at load and each time the window becomes active, so a question button left on its hover or
// pressed face starts again from the normal one.
void QyvEvaluationForm::resetQuestionPictures()
{
    for (auto* button : m_questionButtons)
        button->setPicture(button->normalPicture());
    // The lookup comes first because this may run for a subject code without a profile; the first
    // button then stays where setupControls put it. Otherwise only its left edge changes.
    if (findSubjectProfile(m_services.gm.SubjectCode) != nullptr)
        m_questionButtons[0]->move(platform::twipsToPixels(ev::homeCommandLeft(m_services.gm.profile())),
                                   m_questionButtons[0]->y());
}

void QyvEvaluationForm::restoreNormalPictures()
{
    for (auto* button : m_questionButtons)
        button->restoreNormalPicture();
    m_endCommand->restoreNormalPicture();
    m_offPicture->restoreNormalPicture();
}

// Unpacks the reference answers of the current subject and paper into the export folder under
// HOLVA, then reports the result. On success it also opens HOLVA in the file manager.
void QyvEvaluationForm::exportAnswers()
{
    GerneralModule& gm = m_services.gm;
    const platform::FolderWalk walk = platform::programFolderWalk(gm.paths());
    const QString root = gm.paths().holvaDir();
    // The folder name is appended directly, so holvaDir() has to end with a separator.
    const QString target = root + ev::exportFolderName();
    const QString caption = QStringLiteral("VORN考试");
    // compress gets the address of walk, and directory is built on both. They are declared in this
    // order so that they are destroyed in reverse, each before what it uses.
    archive::CompressModule compress(
        {m_services.archives, gm.dialogs(), gm.requiredSetting(quillex_setting::ArchivePassword), {}, &walk});
    // The same unpack as the question archive's: 答案 goes first (a link in
    // its place as a link), the archive's top folder takes its name.
    TestDirectory directory(walk, compress, gm.dialogs());
    const std::optional<UnpackFailure> failure = directory.unpack(
        root, ev::exportFolderName(), answerArchivePath(gm.paths(), gm.SubjectCode, gm.PaperNumber),
        answerFolderName(gm.SubjectCode, gm.PaperNumber));
    if (failure) {
        const QString path = QDir::toNativeSeparators(failure->path);
        QString text;
        // The reason means different things by step: for TopFolder it is shown as the name of the
        // folder that was expected, for the others as the cause of the failure. A new step needs
        // its own text here, or the box below would come up empty.
        switch (failure->step) {
        case UnpackFailure::Holva:
        case UnpackFailure::PrivateFolder:
            text = QStringLiteral("无法在 %1 中解压参考答案（%2）。").arg(path, failure->reason);
            break;
        case UnpackFailure::Archive:
            // This step ends the export without a message from here; compress was given the
            // dialogs itself.
            return;
        case UnpackFailure::TopFolder:
            text = QStringLiteral("答案文件 %1 中没有答案文件夹 %2。\r\n请重新安装程序。")
                       .arg(path, failure->reason);
            break;
        case UnpackFailure::OldFolder:
            text = QStringLiteral("无法删除旧的答案文件夹 %1（%2）。\r\n请关闭其中打开的文件后重试。")
                       .arg(path, failure->reason);
            break;
        case UnpackFailure::Move:
            text = QStringLiteral("无法建立答案文件夹 %1（%2）。").arg(path, failure->reason);
            break;
        }
        gm.dialogs().message(text, caption, platform::MsgIcon::Exclamation);
        return;
    }
    gm.dialogs().message(QStringLiteral("已创建答案文件: ")
                             + QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()),
                         caption, platform::MsgIcon::Information);
    // Opens HOLVA, the parent, so the candidate sees the new answer folder in it.
    m_services.launcher.openFolder(root);
}

// Puts the shared state back for the next test and returns to the start form. The time left is
// reset only when the subject has a profile, from that profile and the test mode; the current
// choice and blank go to 0 in either case.
void QyvEvaluationForm::unload()
{
    if (m_unloaded)
        return;
    // Set before the work, so a second close, even one that arrives while the start form is being
    // shown, does nothing.
    m_unloaded = true;
    GerneralModule& gm = m_services.gm;
    if (const SubjectProfileEntry* profile = findSubjectProfile(gm.SubjectCode))
        gm.RemainSeconds = ev::remainSecondsAfter(*profile, gm.OperMode);
    gm.CurChoice = 0;
    gm.CurBlank = 0;
    // Comes last, so that the start form appears with the state already reset.
    m_services.windows.show(QStringLiteral("QyvMain"));
}

void QyvEvaluationForm::closeEvent(QCloseEvent* event)
{
    // Runs while the form still exists: WA_DeleteOnClose deletes it once the close is accepted.
    unload();
    QWidget::closeEvent(event);
}

void QyvEvaluationForm::changeEvent(QEvent* event)
{
    // The event comes both when the window gains and when it loses activation; only the gain
    // resets the pictures.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        resetQuestionPictures();
    QWidget::changeEvent(event);
}

void QyvEvaluationForm::paintEvent(QPaintEvent*)
{
    // The picture is null until Form_Load has read it, and also if it could not be read; the plain
    // window background shows then.
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void QyvEvaluationForm::mouseMoveEvent(QMouseEvent* event)
{
    // Only a move over bare form counts, since a button under the pointer should keep its hover
    // face. During a drag the pictures are left alone.
    if (!childAt(event->position().toPoint()) && !m_drag->isMovingByHand())
        restoreNormalPictures();
    QWidget::mouseMoveEvent(event);
}

}  // namespace simulator
