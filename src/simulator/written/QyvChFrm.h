#pragma once

#include "simulator/written/WrittenForm.h"

#include <array>
#include <vector>

class QLabel;
class QTextEdit;

namespace simulator {

namespace written {

// Where the parts of choice question i (from 1) stand on the answer card, in twips.
struct CardPlace {
    QRect number;                   // ChoiceIDLable(i), 255 x 255
    std::array<QPoint, 4> letters;  // top-left of LabelA(i) .. LabelD(i)
};
CardPlace cardPlace(int question);

// The answers of the choice card: one letter A to D per question or none.
// A letter can be moved but never cleared.
class ChoiceCard {
public:
    void reset(int questions) { m_letters.assign(size_t(qMax(0, questions)), 0); }
    int count() const { return int(m_letters.size()); }
    void choose(int question, int letter);  // letter 0 .. 3
    // The chosen letter's index, or -1.
    int chosen(int question) const;
    // "A" .. "D", or "" when nothing is chosen or the question is not on the card.
    QString chosenLetter(int question) const;

private:
    std::vector<int> m_letters;  // 0 none, 1 .. 4
};
}  // namespace written

// The choice answer sheet: every choice question in one box and the card.
class QyvChFrm final : public WrittenForm {
    Q_OBJECT
public:
    explicit QyvChFrm(WrittenServices services);

    // The letter read from the card, as the scoring reads it.
    QString chosenLetter(int question) const { return m_card.chosenLetter(question); }
    const written::ChoiceCard& card() const { return m_card; }
    void clickLetter(int question, int letter);
    void Form_Activate();
    void MarkCurrentChoice();
    void GoBack_Click();

    QLabel* numberLabel(int question) const;
    QLabel* letterLabel(int question, int letter) const;
    QTextEdit* questionBox() const { return m_topicBox; }

protected:
    void changeEvent(QEvent* event) override;
    void refuseClose() override;
    void restorePictures() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int countRows() const;
    void buildCard(int questions);
    void paintLetters(int question);

    QTextEdit* m_topicBox = nullptr;
    QWidget* m_card_panel = nullptr;
    platform::PictureButton* m_goBack = nullptr;
    written::ChoiceCard m_card;
    std::vector<QLabel*> m_numbers;
    std::vector<std::array<QLabel*, 4>> m_letters;
};

}  // namespace simulator
