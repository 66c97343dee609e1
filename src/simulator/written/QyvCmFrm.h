#pragma once

#include "simulator/written/WrittenForm.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QTextEdit;
class QTreeWidget;

namespace simulator {

// The fill-in answer sheet: every fill-in question in one box, the list of
// questions and up to four answer boxes, over the hidden answer store.
class QyvCmFrm final : public WrittenForm {
    Q_OBJECT
public:
    explicit QyvCmFrm(WrittenServices services);

    void SaveBlankAnswers();
    void GotoBlankTopic();
    void ShowBlankTopic();
    void Form_Activate();
    void GoBack_Click();
    // The list's click or key release: acts on the selected row, if any.
    void chooseSelectedQuestion();

    // The stored text of blank k (1 to 4) of question n (from 1).
    QString storedAnswer(int question, int blank) const;
    int boxesInUse() const { return m_inUse; }
    QLineEdit* answerBox(int blank) const { return m_boxes[size_t(blank - 1)]; }
    QLabel* blankLabel(int blank) const { return m_labels[size_t(blank - 1)]; }
    QTreeWidget* testList() const { return m_testList; }
    QTextEdit* questionBox() const { return m_topicBox; }

protected:
    void changeEvent(QEvent* event) override;
    void refuseClose() override;
    void formUnload() override;
    void restorePictures() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int countRows() const;
    void buildList(int questions);

    QTextEdit* m_topicBox = nullptr;
    QTreeWidget* m_testList = nullptr;
    platform::PictureButton* m_goBack = nullptr;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_boxes{};
    std::vector<std::array<QString, 4>> m_store;
    int m_inUse = 0;
};

}  // namespace simulator
