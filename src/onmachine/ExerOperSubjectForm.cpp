/*
 * Runs the practice window for the three parts of a question and turns clicks on picture labels
 * into actions. addButton() enters each label in m_buttons with its pictures and its handler, and
 * eventFilter() looks the label up there to swap pictures and run the handler. showQuestion()
 * fills the text box and records the part, which the notes, the analysis and the movie then go by.
 * The file items and the notes items act as two drop-down menus that start hidden. A close merely
 * hides the window to the exam bar unless the module's ForceClose is set.
 */
#include "onmachine/ExerOperSubjectForm.h"

#include "media/EditNotesForm.h"
#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "media/Videoparse.h"
#include "onmachine/Ansparse.h"
#include "onmachine/OperPaperRow.h"
#include "onmachine/PracticeRules.h"
#include "onmachine/QuestionWindow.h"
#include "onmachine/SetNames.h"
#include "onmachine/TipForm.h"
#include "platform/CopyGuardedBox.h"
#include "platform/WindowNavigator.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/ReadingBox.h"
#include "platform/ShapeForm.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "state/GerneralModule.h"
#include "state/SubjectProfile.h"
#include "state/TarvoConfig.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>

namespace onmachine {

namespace {

const QString kCaption = QStringLiteral("Kavrin模拟软件");

// A folder path is long here; elided on the left, the folder's own name stays
// in view. text() keeps the whole path.
class FolderPathLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QString shown() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideLeft, contentsRect().width());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), int(alignment()), shown());
    }
};

// The values are copied, in the order of the Settings fields, when the window is built; a later
// change of subject in the module does not reach m_tool.
DevToolLaunch::Settings toolSettings(const state::GerneralModule& m)
{
    return {m.paths().bareAppDir(), m.config().value(state::tarvo_setting::ToolFileName), m.IdeName, m.SubjectCode};
}

}  // namespace

// m_tool is built from m_deps, not from the moved-from parameter deps, so m_deps has to be
// declared before m_tool in the class.
ExerOperSubjectForm::ExerOperSubjectForm(PracticeWindowDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_deps(std::move(deps)),
      m_tool(m_deps.module.dialogs(), m_deps.launcher, toolSettings(m_deps.module))
{
    setObjectName(QStringLiteral("ExerOperSubjectForm"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(800, 600);
    setMouseTracking(true);

    // Load, in order: skin, folder label, exam bar, candidate folder, question 1.
    const QImage outline(m_deps.module.paths().path(QStringLiteral("res\\img\\背景.bmp")));
    if (!outline.isNull()) {
        quint8 key = 1;
        platform::ShapeFormFromPicture(*this, outline, key);
    }
    QPalette pal = palette();
    pal.setBrush(QPalette::Window,
                 QPixmap(m_deps.module.paths().path(QStringLiteral("res\\img\\上机答题1-1.gif"))).scaled(size()));
    setPalette(pal);
    setAutoFillBackground(true);
    // The menu methods and showQuestion() look the labels up by name without a null test, so the
    // controls must exist before the filter is installed and the first question is shown.
    setupControls();
    new platform::WindowDrag(this, platform::DragVariant::Background);
    // Installed after the drag, so it sees every press on the background first.
    installEventFilter(this);

    m_testDirLabel->setText(QDir::toNativeSeparators(CandidateFolderPath(m_deps.module.paths(), 0, QString())));
    m_testDirLabel->setVisible(true);
    m_deps.windows.show(QStringLiteral("TipForm"));
    // A refusal does not cut the construction short: question 1 is still filled, and the queued
    // close runs from the event loop, or not at all if the window is gone by then.
    if (m_deps.prepareTestDir && !m_deps.prepareTestDir()) {
        // Still loading: the registry takes the window in after this returns.
        QMetaObject::invokeMethod(
            this, [this] { closeRefusedQuestionWindow(m_deps.windows, m_deps.module); },
            Qt::QueuedConnection);
    }
    showQuestion(1);

    // On a 1920 by 1080 screen at the origin the centres are (959, 539) and (399, 299), which puts
    // the corner at (560, 240).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

ExerOperSubjectForm::~ExerOperSubjectForm()
{
    m_deps.windows.unload(QStringLiteral("TipForm"));
    // showAnalysis() creates the viewer without a parent, so Qt does not delete it along with this
    // window.
    if (m_ansparse)
        delete m_ansparse.data();
    // closeEvent() tests this flag; with it back at 0, the next question window hides on a close
    // again.
    m_deps.module.ForceClose = 0;
}

QString ExerOperSubjectForm::testDirShown() const
{
    return static_cast<const FolderPathLabel*>(m_testDirLabel)->shown();
}

void ExerOperSubjectForm::setupControls()
{
    // The braces give the normal, pressed and highlighted pictures and the click handler. A button
    // has a pressed picture and a menu item a highlighted one, not both, and eventFilter() tells
    // the two kinds apart by the one left empty.
    addButton("MenuPic", platform::twipsRect(480, 720, 1935, 585),
              {QStringLiteral("res\\img\\文件1-1.bmp"), QStringLiteral("res\\img\\文件1-2.bmp"), {},
               [this] { showFileMenu(); }});
    const QuestionFile files[] = {QuestionFile::Blank, QuestionFile::Modi, QuestionFile::Prog};
    const int tops[] = {1215, 1545, 1890};
    // The names prog1 to prog3 are used again by the menu methods and by the prefix test in
    // eventFilter(), so they have to change together. The handler copies files[i], since the array
    // is gone when the click comes.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const QByteArray name = "prog" + QByteArray::number(i + 1);
        QLabel* item = addButton(name.constData(), platform::twipsRect(550, tops[i], 2310, 345),
                                 {QStringLiteral("res\\") + n + QStringLiteral("-1.jpg"), {},
                                  QStringLiteral("res\\") + n + QStringLiteral("-2.jpg"),
                                  [this, f = files[i]] { launchTool(f); }});
        item->setVisible(false);
    }
    addButton("VideoPicture", platform::twipsRect(2480, 800, 1785, 405),
              {QStringLiteral("res\\img\\spys001.bmp"), QStringLiteral("res\\img\\spys002.bmp"), {},
               [this] { showMovie(); }});
    addButton("Picture3", platform::twipsRect(2480, 1560, 1785, 405),
              {QStringLiteral("res\\img\\dajx001.bmp"), QStringLiteral("res\\img\\dajx002.bmp"), {},
               [this] { showAnalysis(); }});
    addButton("NotesPic", platform::twipsRect(4320, 720, 1950, 585),
              {QStringLiteral("res\\img\\学习笔记1-1.bmp"), QStringLiteral("res\\img\\学习笔记1-2.bmp"), {},
               [this] {
                   RefreshNotesButtons();
                   hideFileMenu();
               }});
    // One item serves two purposes: addOrDeleteNote() adds a note when there is none and deletes
    // the one there is.
    addButton("NotesAddPic", platform::twipsRect(4410, 1215, 1665, 345),
              {QStringLiteral("res\\NotesAdd-1.bmp"), {}, QStringLiteral("res\\NotesAdd-2.bmp"),
               [this] { addOrDeleteNote(); }})
        ->setVisible(false);
    // Despite its name this item opens the present note for editing; deleting is done through
    // NotesAddPic.
    addButton("NotesDelPic", platform::twipsRect(4410, 1560, 1665, 345),
              {QStringLiteral("res\\NotesDel-1.bmp"), {}, QStringLiteral("res\\NotesDel-2.bmp"),
               [this] { openNoteEditor(false, false); }})
        ->setVisible(false);
    addButton("NotesViewPic", platform::twipsRect(4410, 1905, 1665, 345),
              {QStringLiteral("res\\NotesView-1.bmp"), {}, QStringLiteral("res\\NotesView-2.bmp"),
               [this] { openNoteEditor(true, false); }})
        ->setVisible(false);
    const char* kinds[] = {"程序填空题", "程序改错题", "程序设计题"};
    for (int i = 0; i < 3; ++i) {
        const QString kind = QString::fromUtf8(kinds[i]);
        const QByteArray name = "Oper" + QByteArray::number(i + 1) + "Button";
        addButton(name.constData(), platform::twipsRect(6840 + 1560 * i, 720, 1590, 600),
                  {QStringLiteral("res\\img\\") + kind + QStringLiteral("1-2.bmp"),
                   QStringLiteral("res\\img\\") + kind + QStringLiteral("2-2.bmp"), {},
                   [this, n = i + 1] { showQuestion(n); }});
    }
    QLabel* folder = addButton("Picture1", platform::twipsRect(6960, 1560, 4800, 540),
                               {QStringLiteral("res\\img\\考生文件1-1.bmp"), QStringLiteral("res\\img\\考生文件1-2.bmp"),
                                {}, [this] {
                                    OpenCandidateFolder();
                                    hideFileMenu();
                                }});
    // The path label is a child of Picture1 and covers part of it, so mouse events there go to the
    // label; eventFilter() passes their effect on to Picture1.
    m_testDirLabel = new FolderPathLabel(folder);
    m_testDirLabel->setObjectName(QStringLiteral("TestDirLabel"));
    m_testDirLabel->setGeometry(platform::twipsRect(1680, 120, 2775, 300));
    m_testDirLabel->setAlignment(Qt::AlignCenter);
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(12);
    m_testDirLabel->setFont(song);
    QPalette blue = m_testDirLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_testDirLabel->setPalette(blue);
    m_testDirLabel->setMouseTracking(true);
    m_testDirLabel->installEventFilter(this);
    addButton("Image1", platform::twipsRect(10560, 150, 555, 345),
              {QStringLiteral("res\\img\\OO2.bmp"), QStringLiteral("res\\img\\OO1.bmp"), {},
               [this] { showMinimized(); }});
    addButton("OffPicture", platform::twipsRect(11160, 150, 540, 345),
              {QStringLiteral("res\\img\\PP2.bmp"), QStringLiteral("res\\img\\PP1.bmp"), {}, [this] { hideToBar(); }});

    m_question = new platform::CopyGuardedBox(this);
    m_question->setObjectName(QStringLiteral("DBRichTextBox"));
    m_question->setGeometry(platform::twipsRect(240, 2160, 11535, 6495));
    m_question->setReadOnly(true);
    m_question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Keys arrive at the box itself and mouse events at its viewport, so both need the filter.
    m_question->installEventFilter(this);
    m_question->viewport()->installEventFilter(this);
}

QLabel* ExerOperSubjectForm::addButton(const char* name, QRect rect, PictureButton button)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    // The normal picture is read before button is moved into the table; the other way round its
    // name would be gone.
    setPicture(label, button.normal);
    m_buttons.emplace(label, std::move(button));
    return label;
}

QLabel* ExerOperSubjectForm::control(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void ExerOperSubjectForm::setPicture(QLabel* label, const QString& name)
{
    label->setPixmap(QPixmap(m_deps.module.paths().path(name)));
}

bool ExerOperSubjectForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_tool.activate();
    return QWidget::event(event);
}

bool ExerOperSubjectForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == this) {
        // childAt() finds no control under a press on the bare background, which closes both
        // menus; the event then goes on to the drag.
        if (type == QEvent::MouseButtonPress && !childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            hideFileMenu();
            hideNotesMenu();
        }
        return false;
    }
    // The labels already send events here while setupControls() is still building, before the box
    // and the folder label exist, hence the null tests.
    if (m_question && (watched == m_question || watched == m_question->viewport())) {
        // The filter runs before the box handles the event, so the selection is gone when a key
        // such as Ctrl+C is processed.
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonRelease)
            collapseSelection();
        if (type == QEvent::MouseButtonRelease) {
            hideFileMenu();
            hideNotesMenu();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (m_testDirLabel && watched == m_testDirLabel) {
        if (type == QEvent::MouseButtonPress) {
            setPicture(control("Picture1"), m_buttons.at(control("Picture1")).pressed);
            return true;
        }
        if (type == QEvent::MouseMove) {
            setPicture(control("Picture1"), m_buttons.at(control("Picture1")).normal);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            // The label opens the folder and closes only the notes menu.
            if (m_testDirLabel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                OpenCandidateFolder();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    auto* label = qobject_cast<QLabel*>(watched);
    const auto it = label ? m_buttons.find(label) : m_buttons.end();
    if (it == m_buttons.end())
        return QWidget::eventFilter(watched, event);
    const PictureButton& b = it->second;
    if (type == QEvent::MouseButtonPress) {
        // Consumed, so the press does not reach the background and close the menus.
        if (!b.pressed.isEmpty())
            setPicture(label, b.pressed);
        return true;
    }
    // A button's own mouse movement is not the background's: a held button keeps its pressed picture.
    if (type == QEvent::MouseMove && b.highlighted.isEmpty())
        return true;
    if (type == QEvent::MouseMove) {
        // Over a menu item: it lights up, the other items of its menu do not.
        const QString name = label->objectName();
        const QStringList group = name.startsWith(QLatin1String("prog"))
                                      ? QStringList{QStringLiteral("prog1"), QStringLiteral("prog2"), QStringLiteral("prog3")}
                                      : QStringList{QStringLiteral("NotesAddPic"), QStringLiteral("NotesDelPic"), QStringLiteral("NotesViewPic")};
        // NotesViewPic is shown when the last refresh found a note, so its hidden flag doubles as
        // that finding. isVisible() would not do here, as it is also false while the whole window
        // is hidden.
        const bool noteExists = !control("NotesViewPic")->isHidden();
        for (const QString& other : group) {
            QLabel* o = findChild<QLabel*>(other);
            // The picture of this item depends on whether a note exists, so it does not come from
            // the table.
            if (other == QLatin1String("NotesAddPic"))
                setPicture(o, notesAddPicture(noteExists, o == label));
            else
                setPicture(o, o == label ? m_buttons.at(o).highlighted : m_buttons.at(o).normal);
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (!b.pressed.isEmpty())
            setPicture(label, b.normal);
        // Qt sends the release to the label that took the press even when the pointer has left it,
        // so the position decides whether it was a click.
        if (label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            const auto click = b.click;  // the handler may change the button table
            click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExerOperSubjectForm::collapseSelection()
{
    // textCursor() returns a copy, so the cleared cursor has to be set back to take effect.
    QTextCursor c = m_question->textCursor();
    if (c.hasSelection()) {
        c.clearSelection();
        m_question->setTextCursor(c);
    }
}

void ExerOperSubjectForm::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the picture buttons are consumed by eventFilter(); one that arrives here means
    // the pointer is off them, so resting pictures are put back.
    resetBackgroundPictures();
    QWidget::mouseMoveEvent(event);
}

void ExerOperSubjectForm::resetBackgroundPictures()
{
    for (const char* name : {"Oper1Button", "Oper2Button", "Oper3Button", "Image1", "MenuPic", "OffPicture",
                             "NotesPic", "Picture1", "NotesDelPic", "NotesViewPic"}) {
        QLabel* l = control(name);
        setPicture(l, m_buttons.at(l).normal);
    }
    setPicture(control("NotesAddPic"), notesAddPicture(!control("NotesViewPic")->isHidden(), false));
}

// n runs from 1 to 3 and picks TM[n - 1], so part 2 shows TM[1]. Without a table or a connection
// the text stays as it is, but the part is still recorded.
void ExerOperSubjectForm::showQuestion(int n)
{
    hideFileMenu();
    hideNotesMenu();
    const state::GerneralModule& m = m_deps.module;
    if (!state::sjtTable(m.SubjectCode).isEmpty() && m.DbConnection) {
        const auto row = ReadOperPaperRow(*m.DbConnection, m.SubjectCode, m.TopicID);
        if (!row)
            m_question->setPlainText(DamagedBankText(m.TopicID, row.error().message));
        else if (m_deps.setRichText)
            m_deps.setRichText(m_question, row->TM[size_t(n - 1)]);
        platform::showFromStart(m_question);
    }
    // The notes go by OperQuestionNo in the shared module, the analysis and the movie by
    // m_questionShown, so the two are set together.
    m_deps.module.OperQuestionNo = n;
    m_questionShown = qint16(n);
    // The topic number used for proposed note names is taken when part 1 is shown; the constructor
    // shows part 1, so it is set from the start.
    if (n == 1)
        m_setShown = qint16(m_deps.module.TopicID);
}

void ExerOperSubjectForm::showFileMenu()
{
    hideNotesMenu();
    for (const char* name : {"prog1", "prog2", "prog3"}) {
        QLabel* l = control(name);
        // An item may still carry its highlighted picture from the last time the menu was open.
        setPicture(l, m_buttons.at(l).normal);
        l->setVisible(true);
        // The third item ends at 1890 + 345 = 2235 twips, below the top of the question box at
        // 2160. The box is created later and would cover that strip without raise().
        l->raise();
    }
}

void ExerOperSubjectForm::hideFileMenu()
{
    for (const char* name : {"prog1", "prog2", "prog3"})
        control(name)->setVisible(false);
}

// Hiding NotesViewPic also clears the record that a note exists, so RefreshNotesButtons() has to
// run before the menu is used again.
void ExerOperSubjectForm::hideNotesMenu()
{
    for (const char* name : {"NotesAddPic", "NotesDelPic", "NotesViewPic"})
        control(name)->setVisible(false);
}

QString ExerOperSubjectForm::noteField() const
{
    return media::studyNoteField(m_deps.module.SubjectCode, m_deps.module.OperQuestionNo);
}

void ExerOperSubjectForm::RefreshNotesButtons()
{
    const QString field = noteField();
    const QString table = state::sjtTable(m_deps.module.SubjectCode);
    if (field.isEmpty() || table.isEmpty() || !m_deps.module.DbConnection)
        return;
    const auto value = media::SetRowFields(*m_deps.module.DbConnection, table).read(m_deps.module.TopicID, field);
    // A failed read is treated like a field without a note.
    const NotesMenuState menu = notesMenuFor(value.ok() ? value.value() : std::nullopt);
    QLabel* add = control("NotesAddPic");
    setPicture(add, menu.addPicture);
    add->setVisible(true);
    add->raise();
    for (const char* name : {"NotesDelPic", "NotesViewPic"}) {
        control(name)->setVisible(menu.modifyAndViewVisible);
        control(name)->raise();
    }
}

void ExerOperSubjectForm::addOrDeleteNote()
{
    // What the last refresh found decides, without reading the field again.
    if (!control("NotesViewPic")->isHidden()) {
        DeleteTopicNote();
        hideNotesMenu();
        return;
    }
    openNoteEditor(false, true);
}

void ExerOperSubjectForm::DeleteTopicNote()
{
    // Deleting a note cannot be undone, so it is confirmed first.
    const auto answer = m_deps.module.dialogs().message(QStringLiteral("确定要删除这条笔记吗？"), kCaption,
                                                        platform::MsgIcon::Question, platform::MsgButtons::YesNo, 1);
    if (answer != platform::MsgAnswer::Yes)
        return;
    const QString field = noteField();
    const QString table = state::sjtTable(m_deps.module.SubjectCode);
    if (field.isEmpty() || table.isEmpty() || !m_deps.module.DbConnection)
        return;
    const platform::Status cleared = media::SetRowFields(*m_deps.module.DbConnection, table)
                                         .write(m_deps.module.TopicID, field, QString());
    if (!cleared)
        m_deps.module.dialogs().message(QStringLiteral("笔记删除失败：") + cleared.error().message, kCaption,
                                        platform::MsgIcon::Critical);
}

void ExerOperSubjectForm::openNoteEditor(bool viewOnly, bool proposeName)
{
    state::GerneralModule& m = m_deps.module;
    if (!m.DbConnection)
        return;
    // The target comes from a function that reads the module when the editor calls it, so it
    // follows TopicID and OperQuestionNo as they stand at that moment.
    auto* editor = new media::EditNotesForm(
        {m.paths(), *m.DbConnection, m_deps.clock, m.dialogs(), [&m] {
             return media::NoteTarget{state::sjtTable(m.SubjectCode), m.TopicID,
                                      media::studyNoteField(m.SubjectCode, m.OperQuestionNo)};
         }});
    if (proposeName)
        editor->notesName()->setText(proposedNoteName(m_setShown, m_questionShown));
    if (viewOnly)
        editor->ViewNotes();
    else
        editor->LoadNotes();
    // Modal for the whole program; the notes items close when the editor has.
    editor->setWindowModality(Qt::ApplicationModal);
    connect(editor, &QObject::destroyed, this, &ExerOperSubjectForm::hideNotesMenu);
    editor->show();
}

void ExerOperSubjectForm::OpenCandidateFolder()
{
    const state::GerneralModule& m = m_deps.module;
    m_deps.launcher.openFolder(CandidateFolderPath(m.paths(), m.ExamMode, m.TicketNumber));
    hideNotesMenu();
}

void ExerOperSubjectForm::launchTool(QuestionFile file)
{
    const state::GerneralModule& m = m_deps.module;
    m_tool.launch(CandidateFolderPath(m.paths(), m.ExamMode, m.TicketNumber), file);
    hideFileMenu();
    hideNotesMenu();
}

void ExerOperSubjectForm::showAnalysis()
{
    // The viewer deletes itself when closed, so a new one is created once the pointer has become
    // null; an open one is refilled with the current part and brought to the front.
    if (!m_ansparse)
        m_ansparse = new Ansparse(m_deps.module, m_deps.setRichText);
    m_ansparse->ShowTopicInfo(qint32(m_questionShown));
    m_ansparse->show();
    m_ansparse->raise();
    hideFileMenu();
    hideNotesMenu();
}

void ExerOperSubjectForm::showMovie()
{
    if (!solutionMovieOffered(m_deps.module.TopicID)) {
        m_deps.module.dialogs().message(movieRefusalText(), kCaption, platform::MsgIcon::Information);
        return;
    }
    // load() hands out the window before it is shown, so part and return state are in place when
    // show() runs. The cast gives null when nothing of that type was loaded.
    auto* movie = dynamic_cast<media::Videoparse*>(m_deps.windows.load(QStringLiteral("Videoparse")));
    if (!movie)
        return;
    movie->videotihao(m_questionShown);
    movie->videostate(-1);
    m_deps.windows.show(QStringLiteral("Videoparse"));
    hideFileMenu();
    hideNotesMenu();
}

void ExerOperSubjectForm::hideToBar()
{
    hide();
    if (auto* bar = dynamic_cast<TipForm*>(m_deps.windows.loaded(QStringLiteral("TipForm"))))
        bar->setHiddenState();
}

void ExerOperSubjectForm::closeEvent(QCloseEvent* event)
{
    // An accepted close destroys the window through WA_DeleteOnClose; an ignored one keeps it
    // alive but hidden, with its text and part unchanged.
    if (m_deps.module.ForceClose != 0) {
        event->accept();
        return;
    }
    hideToBar();
    event->ignore();
}

}  // namespace onmachine
