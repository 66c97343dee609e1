/*
 * Shows a frameless window in which the note of the current question is written or read. The
 * constructor builds the controls, outline and face; then LoadNotes opens the note for editing or
 * ViewNotes for reading, both filling the boxes through loadStoredNote. The event filter turns
 * mouse releases on two picture labels into save or close, and save writes name, time and body
 * back as one field value.
 */
#include "media/EditNotesForm.h"

#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/ShapeForm.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace media {

namespace {

QFont songTi(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    return f;
}

}  // namespace

EditNotesForm::EditNotesForm(NoteEditorDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("EditNotesForm"));
    setWindowTitle(QStringLiteral("Kavrin"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Twips at 15 to the pixel: 802 by 601 pixels. Set before the face picture, which is scaled to
    // size().
    setFixedSize(12030 / 15, 9015 / 15);
    // Must come before refreshOkButton, which uses m_text and m_ok.
    setupControls();

    // Outline from the shape picture, then the face.
    const QImage outline(m_deps.paths.path(QStringLiteral("res\\img\\背景.bmp")));
    if (!outline.isNull()) {
        quint8 key = 1;
        platform::ShapeFormFromPicture(*this, outline, key);
    }
    QPalette pal = palette();
    pal.setBrush(QPalette::Window,
                 QPixmap(m_deps.paths.path(QStringLiteral("res\\img\\笔试答题.gif"))).scaled(size()));
    setPalette(pal);
    setAutoFillBackground(true);

    new platform::WindowDrag(this, platform::DragVariant::TopTenth);
    refreshOkButton();
    // Centres the window on the primary screen: with 1920 by 1080 pixels from the origin, (959,
    // 539) less (400, 300) puts the corner at (559, 239).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void EditNotesForm::setupControls()
{
    m_label1 = new QLabel(QStringLiteral("标题"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(platform::twipsRect(480, 795, 735, 375));
    m_name = new QLineEdit(QStringLiteral("笔记名称"), this);
    m_name->setObjectName(QStringLiteral("NotesName"));
    m_name->setGeometry(platform::twipsRect(1080, 795, 4575, 375));
    m_label2 = new QLabel(QStringLiteral("记录时间"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(platform::twipsRect(6480, 795, 1335, 375));
    m_time = new QLabel(QStringLiteral("Time"), this);
    m_time->setObjectName(QStringLiteral("NotesTime"));
    m_time->setGeometry(platform::twipsRect(7680, 795, 3135, 375));
    for (QLabel* l : {m_label1, m_label2, m_time}) {
        l->setFont(songTi(10.5));
        l->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_name->setFont(songTi(10.5));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("NotesText"));
    m_text->setGeometry(platform::twipsRect(320, 1260, 11385, 6495));
    m_text->setFont(songTi(10.5));
    // OKCommand and guanbi are plain labels, which have no clicked signal; the event filters
    // installed below make them act as buttons.
    m_ok = new QLabel(this);
    m_ok->setObjectName(QStringLiteral("OKCommand"));
    m_ok->setGeometry(platform::twipsRect(10080, 7920, 1620, 705));
    m_close = new QLabel(this);
    m_close->setObjectName(QStringLiteral("guanbi"));
    m_close->setGeometry(platform::twipsRect(11190, 190, 540, 345));
    setPicture(m_close, QStringLiteral("res\\img\\PP2.bmp"));
    m_ok->installEventFilter(this);
    m_close->installEventFilter(this);
    connect(m_text, &QPlainTextEdit::textChanged, this, &EditNotesForm::refreshOkButton);
}

void EditNotesForm::setPicture(QLabel* label, const QString& name)
{
    label->setPixmap(QPixmap(m_deps.paths.path(name)));
}

// Only a wholly empty box disables OK; a single space or line break counts as text. eventFilter
// checks the enabled state before it reacts to the label.
void EditNotesForm::refreshOkButton()
{
    const bool hasText = !m_text->toPlainText().isEmpty();
    m_ok->setEnabled(hasText);
    setPicture(m_ok, hasText ? QStringLiteral("res\\笔记输入OK2.bmp") : QStringLiteral("res\\笔记输入OK1.bmp"));
}

// Returns true also when no note is stored; the boxes then keep what they held. The time shown is
// the current one, as loadStoredNote(false) leaves it alone.
bool EditNotesForm::LoadNotes()
{
    m_name->setEnabled(true);
    m_text->setReadOnly(false);
    m_label2->setText(QStringLiteral("现在时间"));
    m_time->setText(studyNoteTimeText(m_deps.clock.now()));
    m_time->setVisible(true);
    loadStoredNote(false);
    return true;
}

// loadStoredNote(true) puts the stored time in the label. OK is hidden, so no save can start from
// this mode.
bool EditNotesForm::ViewNotes()
{
    m_name->setEnabled(false);
    m_text->setReadOnly(true);
    m_time->setVisible(true);
    m_ok->setVisible(false);
    loadStoredNote(true);
    return true;
}

// Each early return leaves the controls as they are and reports nothing. The order matters: ok()
// is tested before value() is used, and holdsStudyNote before the value is dereferenced.
void EditNotesForm::loadStoredNote(bool viewMode)
{
    const NoteTarget target = m_deps.currentQuestion();
    if (target.field.isEmpty())
        return;
    const auto value = SetRowFields(m_deps.db, target.table).read(target.th, target.field);
    if (!value.ok() || !holdsStudyNote(value.value()))
        return;
    const auto parts = parseStudyNote(*value.value());
    if (!parts)
        return;
    m_name->setText(parts->name);
    m_text->setPlainText(noteBodyForBox(parts->body));
    if (viewMode)
        m_time->setText(parts->timeText);
}

// The time written is taken at the moment of saving, not the one LoadNotes put on screen. With no
// note field the window closes without writing.
void EditNotesForm::save()
{
    const NoteTarget target = m_deps.currentQuestion();
    if (!target.field.isEmpty()) {
        const platform::Status written =
            SetRowFields(m_deps.db, target.table)
                .write(target.th, target.field,
                       composeStudyNote(m_name->text(), studyNoteTimeText(m_deps.clock.now()),
                                        storedNoteBody(m_text->toPlainText())));
        if (!written) {
            m_deps.dialogs.message(QStringLiteral("笔记保存失败：") + written.error().message,
                                   QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Critical);
            return;
        }
    }
    close();
}

// A press shows the pressed picture; the action waits for a release inside the label, so dragging
// off before letting go cancels it.
bool EditNotesForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_close) {
        if (type == QEvent::MouseButtonPress)
            setPicture(m_close, QStringLiteral("res\\img\\PP1.bmp"));
        else if (type == QEvent::MouseButtonRelease) {
            setPicture(m_close, QStringLiteral("res\\img\\PP2.bmp"));
            if (m_close->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                close();
            return true;
        }
    } else if (watched == m_ok && m_ok->isEnabled()) {
        if (type == QEvent::MouseButtonPress)
            setPicture(m_ok, QStringLiteral("res\\笔记输入OK1.bmp"));
        else if (type == QEvent::MouseButtonRelease) {
            // Set before save, so an editor that stays open after a failed write shows the button
            // ready again.
            setPicture(m_ok, QStringLiteral("res\\笔记输入OK2.bmp"));
            if (m_ok->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                save();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace media
