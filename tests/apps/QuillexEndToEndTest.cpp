// A whole mock on-machine test over Quillex's real window registrations and a
// staged sample program folder, driven as a candidate would: start form,
// entry, login, notice, fixed paper 2, the test window, hand-in, the grading
// cover, the evaluation window with its export, and back to the start form;
// then a second test that runs out of time with the files as they were unpacked.
#include "QuillexWindows.h"

#include "OnMachineBank.h"
#include "QuillexGrading.h"
#include "SampleInstall.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeProcesses.h"
#include "platform/CommonSettings.h"
#include "platform/FolderGuard.h"
#include "platform/PictureButton.h"
#include "platform/Processes.h"
#include "platform/ProfileIni.h"
#include "platform/RandomSource.h"
#include "platform/RegistryNavigator.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"
#include "simulator/QyvMain.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/QyvTipForm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kContent = QStringLiteral(KAVRIN_CONTENT_DIR);

// Stands in for the random source and fails the test if a number is drawn, since the paper is
// picked by hand in the topic dialog. ADD_FAILURE does not stop the run, so the lower bound is
// returned to let the caller carry on.
class NoDraw final : public platform::RandomSource {
public:
    int between(int low, int) override
    {
        ADD_FAILURE() << "a fixed paper is drawn at random";
        return low;
    }
};

// The messages of a grading script's checks.
QStringList scriptMessages(const QString& script)
{
    QStringList messages;
    for (const QString& line : script.split(u'\n')) {
        // Splitting on the line feed leaves a carriage return at the end of CRLF lines; trimming
        // removes it before it can stick to the message.
        const QStringList fields = line.trimmed().split(u'|');
        // The message is the fourth field: "Symbol|a|b|text" yields "text". Lines of another kind,
        // or with fewer than four fields, are passed over.
        if (fields.size() >= 4 && fields[0] == u"Symbol")
            messages << fields[3];
    }
    return messages;
}

// The sample Quillex folder staged once, HOLVA beside it.
class QuillexEndToEnd : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built. What a test leaves in the staged folder is
    // therefore still there for a later test of this suite.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const sample::InstallContext ctx{kContent, s_dir->filePath(u"Tarvo"_s),
                                         s_dir->filePath(u"Quillex"_s)};
        QDir().mkpath(ctx.tarvoDir);
        QDir().mkpath(ctx.quillexDir);
        for (const auto& step : sample::installSteps()) {
            const std::string name = step.name;
            if (name.find("Quillex") != std::string::npos && name.find("stand-in") == std::string::npos)
                step.run(ctx);
        }
        // The settings object writes its file at the latest when it is destroyed at the end of
        // this function, which is before SetUp builds the configuration from the program folder.
        QSettings conf(QDir(ctx.quillexDir).filePath(u"Quillex.conf"_s), QSettings::IniFormat);
        conf.setValue(QString(simulator::quillex_setting::HolvaRoot), s_dir->path());
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder and what was staged in it.
        delete s_dir;
        s_dir = nullptr;
    }

    // The order matters: paths needs config, the module needs both, and the window registration
    // needs nearly everything built before it. The start form is shown last, when the windows it
    // leads to are registered.
    void SetUp() override
    {
        const QString program = s_dir->filePath(u"Quillex"_s);
        config = std::make_unique<platform::ProgramConfig>(simulator::quillexConfig(program));
        paths = std::make_unique<platform::AppPaths>(simulator::quillexPaths(program, *config));
        gm = std::make_unique<simulator::GerneralModule>(*config, *paths, dialogs, userSettings);
        pictures = std::make_unique<platform::FileSkinPictures>(
            [this](const QString& p) { return paths->path(p); }, dialogs, simulator::quillexCaption());
        walk = std::make_unique<platform::FolderWalk>(platform::programFolderWalk(*paths));
        registry = std::make_unique<platform::RegistryStandIn>(platform::registryFilePath(*paths, *config));
        start = new simulator::QyvMain({*gm, launcher, *pictures, windows});
        // Hands back the form made above instead of building a new one, so a return to QyvMain
        // lands on the same object that the test watches through start.
        windows.registerWindow(u"QyvMain"_s, [this] { return start.data(); });
        apps::registerQuillexWindows(
            {*gm, *pictures, windows, navigator, launcher, random, processes, archives, *walk, *registry});
        start->Form_Load();
        start->show();
    }

    // Unloads windows that a test stopped by a failed assertion may have left open. The flush then
    // carries out their pending deletions while the module, pictures and other objects they were
    // given still exist.
    void TearDown() override
    {
        for (const char* name : {"QyvEvaluationForm", "QyvScreenForm", "QyvSubjectForm", "QyvTipForm"})
            windows.unload(QString::fromLatin1(name));
        flush();
        delete start;
    }

    // processEvents() alone does not deliver deferred deletions when called outside a running
    // event loop, so they are sent explicitly. The second pass handles events that those deletions
    // post.
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QWidget* loaded(const QString& name) { return windows.isLoaded(name) ? windows.window(name) : nullptr; }
    bool visible(const QString& name)
    {
        QWidget* w = loaded(name);
        return w && w->isVisible();
    }
    // A failed ASSERT here returns from this helper only; the caller continues with its next line.
    // The window itself must not be null.
    static void click(QWidget* window, const QString& button)
    {
        auto* b = window->findChild<platform::PictureButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Gives null both when the window is not loaded and when it has no such child of type T.
    template <class T> T* child(const QString& window, const QString& name)
    {
        QWidget* w = loaded(window);
        return w ? w->findChild<T*>(name) : nullptr;
    }
    QString candidateFolder() const { return simulator::candidateFolderPath(*paths, gm->TicketNumber); }

    // Start form to the test window on paper 2, as the candidate clicks through.
    void startTestOnPaperTwo()
    {
        // Starts the message count from zero, so the test can tell exactly which boxes the way in
        // has shown.
        dialogs.messages.clear();
        click(start, u"QYVPic(2)"_s);
        ASSERT_TRUE(visible(u"QyvMainForm"_s));
        EXPECT_FALSE(start->isVisible());
        click(loaded(u"QyvMainForm"_s), u"StartCmd"_s);
        flush();
        ASSERT_TRUE(visible(u"QyvLoginForm"_s));
        // The ticket is filled in: verify, Yes, then start.
        click(loaded(u"QyvLoginForm"_s), u"KHYZButton"_s);
        click(loaded(u"QyvLoginForm"_s), u"KHYZButton"_s);
        flush();
        ASSERT_TRUE(visible(u"QyvNoticeForm"_s));
        // Queued before the click on QyvCmd, so that it runs on the next pass of the event loop,
        // even one nested inside that click, and can work the dialog while it is up.
        QTimer::singleShot(0, [this] {
            QWidget* dialog = loaded(u"QyvTopicForm"_s);
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"OKCmd"_s), Qt::LeftButton);
            // Index 1 is the second entry, which the PaperNumber check below confirms to be paper
            // 2.
            dialog->findChild<QComboBox*>(u"FindTopicCombo"_s)->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"OKButton"_s), Qt::LeftButton);
        });
        click(loaded(u"QyvNoticeForm"_s), u"QyvCmd"_s);
        flush();
        // An assertion that fails inside the timer's lambda leaves only the lambda. This check
        // stops the helper when the dialog was not worked as intended.
        ASSERT_EQ(gm->PaperNumber, 2);
        ASSERT_TRUE(visible(u"QyvSubjectForm"_s));
        ASSERT_TRUE(visible(u"QyvTipForm"_s));
    }

    // "交卷" with both boxes answered OK, or the last second of the time
    // without a box; the cover then counts down and closes with its notice.
    void endThroughTheCover(bool timeOut)
    {
        dialogs.messages.clear();
        auto* bar = static_cast<simulator::QyvTipForm*>(loaded(u"QyvTipForm"_s));
        if (timeOut) {
            // One second left makes the single tick below the one that runs out, with no need to
            // wait through the whole test time.
            gm->RemainSeconds = 1;
            bar->TestTimer_Timer();
            ASSERT_TRUE(dialogs.messages.empty());
        } else {
            QLabel* handIn = bar->findChild<QLabel*>(u"ClosePicture"_s);
            QTest::mouseClick(handIn, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            ASSERT_EQ(dialogs.messages.size(), 2u);
            EXPECT_EQ(dialogs.messages[0].text, u"交卷前请确保Visual C++ 6.0程序及相关文件全部关闭！"_s);
            EXPECT_EQ(dialogs.messages[1].text, u"确认要交卷吗？若要交卷，则考生不能再次进入！"_s);
        }
        // Two after a hand-in and zero after a timeout. Counting from here lets both ways share
        // the check for one further message, the closing notice.
        const size_t before = dialogs.messages.size();
        // The evaluation window graded before the cover came over it.
        ASSERT_TRUE(visible(u"QyvEvaluationForm"_s));
        auto* cover = qobject_cast<simulator::QyvScreenForm*>(loaded(simulator::QyvScreenForm::name()));
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->LabelTime()->text(), u"3#"_s);
        // The test window and the bar may be waiting for a deferred deletion, so events are run
        // before checking that they are gone.
        flush();
        EXPECT_FALSE(loaded(u"QyvSubjectForm"_s));
        EXPECT_FALSE(loaded(u"QyvTipForm"_s));
        QStringList shown;
        // The label is read only while the cover is still loaded, because the closing tick may
        // take it away. From 3# the expected readings are 2#, 1# and 0#. The limit of six ticks
        // turns a cover that never closes into a failed check instead of an endless loop.
        for (int tick = 0; tick < 6 && loaded(simulator::QyvScreenForm::name()); ++tick) {
            cover->ScreenTimer_Timer();
            if (loaded(simulator::QyvScreenForm::name()))
                shown << cover->LabelTime()->text();
            flush();
        }
        EXPECT_EQ(shown, (QStringList{u"2#"_s, u"1#"_s, u"0#"_s}));
        EXPECT_FALSE(loaded(simulator::QyvScreenForm::name()));
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        EXPECT_EQ(dialogs.messages.back().text,
                  u"评分结束后可以查看您的考试情况（注：真实考试环境没有这一步）"_s);
        EXPECT_EQ(dialogs.messages.back().caption, u"考试环境提示"_s);
        EXPECT_TRUE(visible(u"QyvEvaluationForm"_s));
    }

    QStringList scores()
    {
        QStringList out;
        auto* list = child<QTreeWidget>(u"QyvEvaluationForm"_s, u"OperScoreListView"_s);
        // A missing list gives an empty result, so the caller's comparison fails without a null
        // pointer being followed.
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(3);
        return out;
    }

    // Must be set before a fixture is constructed, since the initializer of userSettings below
    // already reads it.
    static QTemporaryDir* s_dir;
    std::unique_ptr<platform::ProgramConfig> config;
    std::unique_ptr<platform::AppPaths> paths;
    fakes::FakeDialogs dialogs;
    fakes::FakeLauncher launcher;
    platform::UserSettings userSettings{s_dir->filePath(u"home/Vizur/Vizur.ini"_s)};
    // Declared after config, paths, dialogs and userSettings, which it is built from. Members are
    // destroyed in reverse order, so it goes before them.
    std::unique_ptr<simulator::GerneralModule> gm;
    std::unique_ptr<platform::FileSkinPictures> pictures;
    std::unique_ptr<platform::FolderWalk> walk;
    std::unique_ptr<platform::RegistryStandIn> registry;
    platform::WindowRegistry windows;
    platform::RegistryNavigator navigator{windows};
    NoDraw random;
    fakes::RecordingTerminator processes;
    archive::ZipArchiveBackend archives;
    // The form has no parent, so TearDown deletes it. If something else deletes it earlier, the
    // QPointer turns null and that delete does nothing.
    QPointer<simulator::QyvMain> start;
};

QTemporaryDir* QuillexEndToEnd::s_dir = nullptr;

}  // namespace

// Both runs share one fixture on purpose: the second starts from whatever the first left in the
// module, the windows and the candidate folder, which shows whether the state is properly reset in
// between.
TEST_F(QuillexEndToEnd, AMockTestFromTheStartFormToTheEvaluationAndBack)
{
    ASSERT_EQ(gm->SubjectCode, u"CC"_s);
    startTestOnPaperTwo();
    // The login's question alone: every picture was there.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(u"您输入的准考证号是："_s + gm->TicketNumber));
    // One name recorded on the way in; the hand-in adds a second, which is checked after the cover
    // has closed.
    EXPECT_EQ(processes.names, QStringList{u"MSDEV.EXE"_s});
    EXPECT_EQ(gm->GetTestOperTopicID(), gm->TicketNumber + u"-2"_s);
    EXPECT_TRUE(child<QTextEdit>(u"QyvSubjectForm"_s, u"DBRichTextBox"_s)->toPlainText().contains(u"程序"_s));
    const QStringList files = QDir(candidateFolder()).entryList(QDir::Files, QDir::Name);
    // Sorting by name gives the listing a fixed order, so it can be compared as a whole.
    EXPECT_EQ(files, (QStringList{u"blank.c"_s, u"modi.c"_s, u"prog.c"_s}));

    // The candidate works every question: the reference answers of paper 2.
    const sample::QuillexGradingPaper paper = sample::loadQuillexGrading(kContent).at(1);
    for (size_t q = 0; q < 3; ++q) {
        // The QFile goes out of scope at the end of each pass, which closes it and puts the answer
        // on disk before the grading reads it. Truncate removes the unpacked text, so no tail of
        // it survives behind a shorter answer.
        QFile file(candidateFolder() + u'/' + sample::quillexAnswerFiles()[q]);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sample::candidateBytes(paper.answers[q]));
    }

    endThroughTheCover(false);
    EXPECT_EQ(processes.names, (QStringList{u"MSDEV.EXE"_s, u"MSDEV.EXE"_s}));
    // The paper choice and the forced close are back at zero, so the second test has to choose its
    // paper again.
    EXPECT_EQ(gm->FixedPaperChosen, 0);
    EXPECT_EQ(gm->ForceClose, 0);
    auto* score = child<QLabel>(u"QyvEvaluationForm"_s, u"LabScore"_s);
    EXPECT_EQ(score->text(), u"100"_s);
    EXPECT_EQ(score->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The three questions add up to the total above: 30 + 30 + 40 = 100.
    EXPECT_EQ(scores(), (QStringList{u"30"_s, u"30"_s, u"40"_s}));
    // Joining the three texts checks them at once, as the result is empty only if each of them is.
    EXPECT_EQ(gm->OperErrorText1 + gm->OperErrorText2 + gm->OperErrorText3, QString());

    // Expanded, then the reference answers exported into HOLVA\答案.
    QWidget* evaluation = loaded(u"QyvEvaluationForm"_s);
    click(evaluation, u"PicAnswer"_s);
    EXPECT_EQ(evaluation->height(), 736);
    dialogs.messages.clear();
    click(evaluation, u"EndCommand"_s);
    // The folder name is appended without a separator, so holvaDir() has to end in one.
    const QString exported = paths->holvaDir() + u"答案"_s;
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, u"已创建答案文件: "_s + QDir::toNativeSeparators(exported));
    EXPECT_EQ(launcher.folders, QStringList{paths->holvaDir()});
    for (size_t q = 0; q < 3; ++q)
        EXPECT_EQ(platform::readWholeFile(exported + u'/' + sample::quillexAnswerFiles()[q], 1 << 20),
                  sample::candidateBytes(paper.answers[q]));

    click(evaluation, u"OffPicture"_s);
    flush();
    EXPECT_FALSE(loaded(u"QyvEvaluationForm"_s));
    EXPECT_TRUE(start->isVisible());
    // The clock is back at 5400 seconds, 90 minutes, before the next test begins.
    EXPECT_EQ(gm->RemainSeconds, 5400);

    // A second test, whose time runs out with the files as the unpack left them.
    startTestOnPaperTwo();
    endThroughTheCover(true);
    const qint32 total = child<QLabel>(u"QyvEvaluationForm"_s, u"LabScore"_s)->text().toInt();
    // No exact score is fixed for the unpacked files; it just has to stay below full marks. The
    // colour expected next follows from it: 59 would be red, 60 blue.
    EXPECT_LT(total, 100);
    EXPECT_EQ(child<QLabel>(u"QyvEvaluationForm"_s, u"LabScore"_s)->palette().color(QPalette::WindowText),
              total >= 60 ? QColor(0, 0, 255) : QColor(255, 0, 0));
    // Each question's messages are its script's own, in quotes.
    const QString texts[] = {gm->OperErrorText1, gm->OperErrorText2, gm->OperErrorText3};
    for (size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q + 1);
        const QStringList known = scriptMessages(paper.scripts[q]);
        // Skipping empty parts drops the piece after a final line break, so two messages that each
        // end in CRLF give two lines, not three.
        const QStringList lines = texts[q].split(u"\r\n"_s, Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty());
        for (const QString& line : lines) {
            // Checked with ASSERT because the next line cuts one character off each end. A quoted
            // abc has length 5, and mid(1, 3) leaves abc to look up in the script's messages.
            ASSERT_TRUE(line.startsWith(u'"') && line.endsWith(u'"')) << line.toStdString();
            EXPECT_TRUE(known.contains(line.mid(1, line.size() - 2))) << line.toStdString();
        }
    }
    // The window opens on the first question's messages. QTextEdit returns plain line feeds, so
    // the line ends are converted, on a copy because replace() changes the string it is called on.
    EXPECT_EQ(child<QTextEdit>(u"QyvEvaluationForm"_s, u"ErrorRichTextBox"_s)->toPlainText(),
              QString(gm->OperErrorText1).replace(u"\r\n"_s, u"\n"_s));
    click(loaded(u"QyvEvaluationForm"_s), u"OffPicture"_s);
    flush();
    EXPECT_TRUE(start->isVisible());
}
