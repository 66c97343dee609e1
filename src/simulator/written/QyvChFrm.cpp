/*
 * Shows the choice questions in one read-only box beside an answer card made of labels. ChoiceCard
 * holds the answers, and the labels only display them: a mouse release on a letter goes through
 * eventFilter to clickLetter, which updates the card first and repaints that question from it. The
 * current question and the question count live in the shared module state, not in the form.
 * Leaving or closing the sheet only hides it, so the answers last until buildCard runs again,
 * which empties the card.
 */
#include "simulator/written/QyvChFrm.h"

#include "platform/CopyGuardedBox.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"
#include "simulator/GerneralModule.h"

#include <QEvent>
#include <QLabel>
#include <QTextEdit>

namespace simulator {

using platform::twipsRect;
using platform::twipsToPixels;
using written::kBlue;
using written::kRed;
using written::pointFont;
using written::Section;
using written::setTextColour;

namespace written {

// Questions run ten to a row, 410 twips apart, with rows 1000 twips apart. Question 23 gives r = 2
// and c = 2, so its number stands at (980, 2120) and its letters at x = 920 from y = 2340 down to
// 2910. The last letter, 190 twips high, ends at 1100 within its row, just above the next row's
// number at 1120.
CardPlace cardPlace(int question)
{
    const int r = (question - 1) / 10;
    const int c = (question - 1) % 10;
    CardPlace place;
    place.number = QRect(410 * c + 160, 1000 * r + 120, 255, 255);
    const int tops[] = {340, 530, 720, 910};
    for (int k = 0; k < 4; ++k)
        place.letters[size_t(k)] = QPoint(410 * c + 100, 1000 * r + tops[k]);
    return place;
}

void ChoiceCard::choose(int question, int letter)
{
    if (question < 1 || question > count() || letter < 0 || letter > 3)
        return;
    // Stored one higher than the index, because reset fills the card with 0 for "none": letter 2
    // (C) is kept as 3. The range check above keeps 0 from being written here, so an answer cannot
    // be cleared this way.
    m_letters[size_t(question - 1)] = letter + 1;
}

int ChoiceCard::chosen(int question) const
{
    if (question < 1 || question > count())
        return -1;
    // Undoes the shift of choose; a stored 0 becomes -1, the same result as for a question that is
    // not on the card.
    return m_letters[size_t(question - 1)] - 1;
}

QString ChoiceCard::chosenLetter(int question) const
{
    const int k = chosen(question);
    return k < 0 ? QString() : QString(QChar(u'A' + k));
}

}  // namespace written

QyvChFrm::QyvChFrm(WrittenServices services)
    : WrittenForm(services, QStringLiteral("QyvChFrm"), QSize(800, 600), QStringLiteral("WrittenChoice.jpg"))
{
    m_topicBox = new platform::CopyGuardedBox(this);
    m_topicBox->setObjectName(QStringLiteral("ChoiceTopicRichTextBox"));
    m_topicBox->setGeometry(twipsRect(80, 600, 7460, 8260));
    m_topicBox->setReadOnly(true);
    new platform::CtrlCGuard(m_topicBox, platform::CtrlCGuard::KeyDownAndUp);

    m_card_panel = new QWidget(this);
    m_card_panel->setObjectName(QStringLiteral("Picture2"));
    m_card_panel->setGeometry(twipsRect(7600, 600, 4335, 8295));
    m_card_panel->setAutoFillBackground(true);
    QPalette panel = m_card_panel->palette();
    // The panel takes the form's HighlightedText colour, the same one paintLetters gives to the
    // letters of an unanswered question, so these blend into the panel.
    panel.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
    m_card_panel->setPalette(panel);

    m_goBack = addPictureButton(QStringLiteral("GoBack"), QStringLiteral("ChReturn"),
                                QPoint(twipsToPixels(10890), twipsToPixels(60)));
    connect(m_goBack, &platform::PictureButton::clicked, this, &QyvChFrm::GoBack_Click);

    // Load.
    auto& gm = m_services.gm;
    // CurChoice must be set and the card built before MarkCurrentChoice, which looks up the label
    // of the current question among those buildCard has made.
    gm.CurChoice = 1;
    gm.ChoiceCount = qint16(countRows());
    buildCard(gm.ChoiceCount);
    MarkCurrentChoice();
    fillQuestionBox(gm, Section::Choice, m_topicBox);
}

int QyvChFrm::countRows() const
{
    return sectionCount(m_services.gm, Section::Choice);
}

void QyvChFrm::buildCard(int questions)
{
    // The old labels are deleted before the vectors that hold their pointers are cleared. Deleting
    // a child also takes it off its parent, so the panel will not delete it a second time.
    for (QLabel* l : m_numbers)
        delete l;
    for (auto& row : m_letters)
        for (QLabel* l : row)
            delete l;
    m_numbers.clear();
    m_letters.clear();
    // Every answer is dropped here. The card gets as many questions as labels are built below, and
    // clickLetter relies on the two counts being equal.
    m_card.reset(questions);
    const QFont font = pointFont(QStringLiteral("宋体"), 9);
    QFont letterFont = font;
    letterFont.setPixelSize(11);
    for (int i = 1; i <= questions; ++i) {
        const written::CardPlace place = written::cardPlace(i);
        auto* number = new QLabel(QString::number(i), m_card_panel);
        number->setObjectName(QStringLiteral("ChoiceIDLable(%1)").arg(i));
        number->setGeometry(twipsRect(place.number.x(), place.number.y(), 255, 255));
        number->setFont(font);
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // is the case when the card is rebuilt on activation.
        number->show();
        m_numbers.push_back(number);
        std::array<QLabel*, 4> letters{};
        for (int k = 0; k < 4; ++k) {
            const QChar letter(u'A' + k);
            auto* label = new QLabel(QStringLiteral("[") + letter + QStringLiteral("]"), m_card_panel);
            label->setObjectName(QStringLiteral("Label%1(%2)").arg(letter).arg(i));
            // The four letters stand 190 twips apart, less than a 9-point
            // line: each is cut to the room down to the next, in a face small
            // enough to fit it, so that no opaque letter covers the foot of
            // the one above.
            label->setFont(letterFont);
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(true);
            const int top = place.letters[size_t(k)].y();
            label->move(twipsToPixels(place.letters[size_t(k)].x()), twipsToPixels(top));
            label->adjustSize();
            // The height is the difference of two converted edges, not 190 converted by itself, so
            // each letter ends on the pixel where the next begins, whatever the rounding: the one
            // at 340 ends where the one at 530 starts. It has to follow adjustSize, which sets the
            // width from the text but would also choose its own height.
            label->setFixedHeight(twipsToPixels(top + 190) - twipsToPixels(top));
            label->installEventFilter(this);
            label->show();
            letters[size_t(k)] = label;
        }
        m_letters.push_back(letters);
        // Comes after the push_back, since paintLetters finds the labels through m_letters.
        paintLetters(i);
    }
}

// The letters' colours follow the card: untouched in the panel's colours,
// the chosen one black on white text, the others white with red text.
void QyvChFrm::paintLetters(int question)
{
    const int chosen = m_card.chosen(question);
    for (int k = 0; k < 4; ++k) {
        // The question is not checked here: buildCard passes numbers it has just built, and
        // clickLetter checks its own first.
        QLabel* label = m_letters[size_t(question - 1)][size_t(k)];
        QPalette p = label->palette();
        if (chosen < 0) {
            p.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
            p.setColor(QPalette::WindowText, kRed);
        } else if (chosen == k) {
            p.setColor(QPalette::Window, Qt::black);
            p.setColor(QPalette::WindowText, Qt::white);
        } else {
            p.setColor(QPalette::Window, Qt::white);
            p.setColor(QPalette::WindowText, kRed);
        }
        label->setPalette(p);
    }
}

void QyvChFrm::MarkCurrentChoice()
{
    // The rows are counted afresh and may differ from the labels built earlier; the smaller number
    // keeps the index inside m_numbers.
    const int n = qMin(countRows(), int(m_numbers.size()));
    for (int i = 1; i <= n; ++i) {
        QLabel* label = m_numbers[size_t(i - 1)];
        setTextColour(label, Qt::black);
        QFont f = label->font();
        f.setBold(false);
        label->setFont(f);
    }
    if (QLabel* current = numberLabel(int(m_services.gm.CurChoice))) {
        setTextColour(current, kBlue);
        QFont f = current->font();
        f.setBold(true);
        current->setFont(f);
    }
}

void QyvChFrm::clickLetter(int question, int letter)
{
    // This check also covers the uses below: a question on the card has its letter labels, and
    // numberLabel cannot return null for it.
    if (question < 1 || question > m_card.count())
        return;
    m_card.choose(question, letter);
    paintLetters(question);
    m_services.gm.CurChoice = question;
    QLabel* number = numberLabel(question);
    // Only the clicked number is changed. Numbers marked by earlier clicks stay blue and bold
    // until MarkCurrentChoice sets them back.
    setTextColour(number, kBlue);
    QFont f = number->font();
    f.setBold(true);
    number->setFont(f);
}

void QyvChFrm::Form_Activate()
{
    auto& gm = m_services.gm;
    // Activation happens each time the window comes to the front, so without this test every
    // return to the sheet would wipe the answers. The flag goes back to 0 at the end, so one
    // request leads to one rebuild.
    if (gm.RebuildSheets != 1)
        return;
    gm.CurChoice = 1;
    gm.ChoiceCount = qint16(countRows());
    buildCard(gm.ChoiceCount);
    MarkCurrentChoice();
    gm.RebuildSheets = 0;
}

void QyvChFrm::changeEvent(QEvent* event)
{
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    WrittenForm::changeEvent(event);
}

void QyvChFrm::GoBack_Click()
{
    hide();
    m_services.gm.WrittenPage = 2;
    m_services.windows.show(QStringLiteral("QyvPenForm"));
}

void QyvChFrm::refuseClose()
{
    hide();
    written::markBarHidden(m_services.windows);
}

void QyvChFrm::restorePictures()
{
    m_goBack->restoreNormalPicture();
}

bool QyvChFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A QLabel has no click signal, so the label is found by comparing pointers, and its
        // position gives the question (from 1) and the letter (from 0). Returning true keeps the
        // release from the label itself.
        for (size_t i = 0; i < m_letters.size(); ++i)
            for (int k = 0; k < 4; ++k)
                if (m_letters[i][size_t(k)] == watched) {
                    clickLetter(int(i) + 1, k);
                    return true;
                }
    }
    return WrittenForm::eventFilter(watched, event);
}

QLabel* QyvChFrm::numberLabel(int question) const
{
    return question >= 1 && question <= int(m_numbers.size()) ? m_numbers[size_t(question - 1)] : nullptr;
}

// The question may be out of range and then gives null, but the letter must be 0 to 3.
QLabel* QyvChFrm::letterLabel(int question, int letter) const
{
    return question >= 1 && question <= int(m_letters.size())
               ? m_letters[size_t(question - 1)][size_t(letter)]
               : nullptr;
}

}  // namespace simulator
