/*
 * Asks whether a fixed paper should be used and, on yes, which one. Both steps share one dialog:
 * showListView swaps two sets of controls, and the answer is left in gm.FixedPaperChosen and
 * gm.FixedPaperNumber. The constructor fills the list from the paper count, and exec refuses to
 * show a dialog whose count could not be read.
 */
#include "simulator/QyvTopicForm.h"

#include "platform/Dialogs.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace simulator {

namespace {

QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, QPoint at)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(QRect(at, QSize(65, 25)));
    // Push buttons in a QDialog are auto-default unless told otherwise, which lets Enter click one
    // of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

QyvTopicForm::QyvTopicForm(GerneralModule& gm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_gm(gm)
{
    setObjectName(QStringLiteral("QyvTopicForm"));
    setWindowTitle(quillexCaption());
    // QDialog::exec deletes such a dialog before it returns, so it must live on the heap, and the
    // caller should read the result from gm.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    setFont(song);
    setFixedSize(281, 105);

    m_label2 = new QLabel(QStringLiteral("你是否要固定抽题进行考试？（注：真实考试过程中没有该步骤）"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(16, 24, 257, 33);
    m_label2->setWordWrap(true);
    // The two button pairs lie on the same spots, so only one set may be visible at a time.
    m_okCmd = addButton(this, QStringLiteral("OKCmd"), QStringLiteral("是(&Y)"), {72, 64});
    m_noCmd = addButton(this, QStringLiteral("NoCmd"), QStringLiteral("否(&N)"), {168, 64});

    m_label1 = new QLabel(QStringLiteral("抽取题目套号："), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(16, 36);
    m_label1->adjustSize();
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("FindTopicCombo"));
    m_combo->setGeometry(112, 32, 153, 22);
    m_combo->setStyleSheet(QStringLiteral("QComboBox { background: rgb(255, 224, 192); }"));
    m_okButton = addButton(this, QStringLiteral("OKButton"), QStringLiteral("确定(&O)"), {72, 64});
    m_cancelButton = addButton(this, QStringLiteral("CancelButton"), QStringLiteral("取消(&E)"), {168, 64});

    connect(m_okCmd, &QPushButton::clicked, this, &QyvTopicForm::OKCmd_Click);
    connect(m_noCmd, &QPushButton::clicked, this, &QyvTopicForm::NoCmd_Click);
    connect(m_okButton, &QPushButton::clicked, this, &QyvTopicForm::OKButton_Click);
    connect(m_cancelButton, &QPushButton::clicked, this, &QyvTopicForm::CancelButton_Click);

    // Load.
    const auto count = m_gm.ReadPaperCount(subjectfile::handFilePath());
    if (!count) {
        m_gm.showDataFileError();
        return;
    }
    // Papers are numbered from 1 without gaps, so entry i stands for paper i + 1; OKButton_Click
    // relies on this. A count of 0 leaves the list empty with no selection.
    for (int i = 1; i <= *count; ++i)
        m_combo->addItem(QString::number(i));
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    showListView(false);
    m_loaded = true;
}

int QyvTopicForm::exec()
{
    // A dialog that never shows never closes either, so delete-on-close would not free it.
    // deleteLater leaves it valid until control is back in the event loop.
    if (!m_loaded) {
        deleteLater();
        return Rejected;
    }
    return QDialog::exec();
}

void QyvTopicForm::showListView(bool list)
{
    for (QWidget* w :
         {static_cast<QWidget*>(m_label2), static_cast<QWidget*>(m_okCmd), static_cast<QWidget*>(m_noCmd)})
        w->setVisible(!list);
    for (QWidget* w : {static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_combo),
                       static_cast<QWidget*>(m_okButton), static_cast<QWidget*>(m_cancelButton)})
        w->setVisible(list);
    (list ? m_okButton : m_okCmd)->setFocus();
}

void QyvTopicForm::OKCmd_Click()
{
    showListView(true);
}

// Calls done and not reject, because reject is overridden to come here and would recurse without
// end.
void QyvTopicForm::NoCmd_Click()
{
    m_gm.FixedPaperChosen = 0;
    done(Rejected);
}

// The close box, and Esc, answer the question as No does.
void QyvTopicForm::reject()
{
    NoCmd_Click();
}

// Without a selection the dialog stays open after the message. Otherwise index 4, for example, is
// stored as paper 5.
void QyvTopicForm::OKButton_Click()
{
    const int index = m_combo->currentIndex();
    if (index < 0) {
        m_gm.dialogs().message(QStringLiteral("请选择，题目套号！"), QStringLiteral("拒绝"),
                               platform::MsgIcon::Critical);
        return;
    }
    m_gm.FixedPaperChosen = 1;
    m_gm.FixedPaperNumber = qint16(index + 1);
    done(Accepted);
}

// Goes back to the question instead of closing; the selection in the list is kept.
void QyvTopicForm::CancelButton_Click()
{
    showListView(false);
}

}  // namespace simulator
