/*
 * Lets the user choose a paper set from a drop-down list and opens it. The base class builds the
 * window, list and buttons, while each derived constructor fills the list and its chosenSet()
 * turns the list position back into a set number. OK hands that number and pastPaper() to
 * PickPenSet(), and the picker unloads itself only when the outcome is Opened. List order and
 * chosenSet() therefore have to change together.
 */
#include "written/FindTopicForm.h"

#include "platform/HandCursor.h"
#include "platform/NumberText.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"
#include "state/DataFiles.h"
#include "state/GerneralModule.h"
#include "written/PenPickers.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace written {

PenPicker::PenPicker(PickerDeps deps, const QString& name, int width, int height, int listTop, int listWidth,
                     int okLeft, int buttonsTop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_deps(deps)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    // Fixed before the window is centred, because the move below works from rect().
    setFixedSize(platform::twipsToPixels(width), platform::twipsToPixels(height));
    setFont(face("宋体", 10.5));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    auto* label = new QLabel(QStringLiteral("可抽取题目套号....."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(platform::twipsToPixels(120), platform::twipsToPixels(240));
    label->adjustSize();

    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("FindTopicCombo"));
    m_list->setEditable(false);
    m_list->setGeometry(platform::twipsRect(360, listTop, listWidth, 330));
    m_list->setStyleSheet(
        QStringLiteral("QComboBox, QComboBox QAbstractItemView { background-color: #FFE0C0; }"));

    const auto button = [this](const char* objectName, const char* picture, int left, int top, int w) {
        auto* b = new platform::PictureButton(m_deps.pictures, this);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setFixedPictureSize(QSize(platform::twipsToPixels(w), platform::twipsToPixels(375)));
        b->setPictures(img(picture), QString());
        b->setPicture(img(picture));
        b->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
        b->setCursor(platform::handCursor());
        return b;
    };
    // Positions are in twips. With okLeft 1680 the OK button ends at 2775 and Cancel runs from
    // 3000 to 3975, inside the 4305 wide FindTopicForm.
    auto* okButton = button("OKButton", "选题确定.bmp", okLeft, buttonsTop, 1095);
    auto* cancelButton = button("CancelButton", "选题取消.bmp", okLeft + 1320, buttonsTop, 975);
    connect(okButton, &platform::PictureButton::clicked, this, &PenPicker::ok);
    connect(cancelButton, &platform::PictureButton::clicked, this, &PenPicker::leave);
}

void PenPicker::ok()
{
    // With an outcome other than Opened the picker stays up, so another set can be chosen.
    if (PickPenSet(m_deps.module, m_deps.windows, chosenSet(), pastPaper()) == PickOutcome::Opened)
        leave();
}

void PenPicker::reject()
{
    // The base call only hides the dialog and sets its result; leave() is what unloads it.
    QDialog::reject();
    leave();
}

void PenPicker::leave()
{
    // The window is unloaded by its object name, so the name given to the constructor must not
    // change afterwards.
    m_deps.windows.unload(objectName());
}

FindTopicForm::FindTopicForm(PickerDeps deps, QWidget* parent)
    : PenPicker(deps, QStringLiteral("FindTopicForm"), 4305, 1800, 600, 3615, 1680, 1200, parent)
{
    const auto count = m_deps.module.readPaperCountFile(state::datafiles::penCountFilePath());
    // A count that could not be read becomes -1, and the range test comes before rounding so that
    // the number fits 16 bits. On failure the list stays empty and m_badFile leaves the closing to
    // showEvent().
    const double n = count ? platform::readNumber(*count) : -1;
    if (!count || n < 0 || n > 32767) {
        m_badFile = true;
        m_deps.module.showDataFileError();
        return;
    }
    const int regular = platform::readRoundedInt16(QString::fromLatin1(*count));
    // A count of 20 lists sets 1 to 13; a count of 7 or less lists none, and the index below is
    // then -1.
    for (int set = 1; set <= regular - 7; ++set)
        m_list->addItem(QString::number(set));
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
}

void FindTopicForm::showEvent(QShowEvent* event)
{
    // The zero timer lets the show event finish before the window is unloaded. With this as its
    // context, the queued call is dropped if the dialog is destroyed first.
    PenPicker::showEvent(event);
    // A bad count file closes only the picker, once it is up.
    if (m_badFile)
        QTimer::singleShot(0, this, [this] { leave(); });
}

qint32 FindTopicForm::chosenSet() const
{
    // The first entry, index 0, is set 1; without a selection the index is -1 and the result 0.
    return m_list->currentIndex() + 1;
}

YearFindTopicForm::YearFindTopicForm(PickerDeps deps, QWidget* parent)
    : PenPicker(deps, QStringLiteral("YearFindTopicForm"), 4680, 2070, 690, 3945, 2010, 1350, parent)
{
    // Comes before the reads of YearPaperNames here and of PenPaperCount in chosenSet(). The names
    // are taken from entries 1 to 5, not from 0.
    m_deps.module.LoadPenPaperCount();
    for (int k = 1; k <= 5; ++k)
        m_list->addItem(m_deps.module.YearPaperNames[size_t(k)]);
    m_list->setCurrentIndex(0);
}

qint32 YearFindTopicForm::chosenSet() const
{
    // Past papers are numbered after the first PenPaperCount sets: with a count of 13, the third
    // name (index 2) is set 16.
    return m_deps.module.PenPaperCount + m_list->currentIndex() + 1;
}

}  // namespace written
