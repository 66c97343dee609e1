/*
 * Declares the window that marks the written paper and lets the user read each question with its
 * analysis. The marking happens in the constructor, so scored() and the list are filled once it
 * returns. ShowTopicInfo and the list then work from the same m_scored rows.
 */
#pragma once

#include "simulator/written/PaperScoring.h"
#include "simulator/written/WrittenForm.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace simulator {

// The scoring and review window: scores the paper while it loads.
class QyvScFrm final : public WrittenForm {
    Q_OBJECT
public:
    explicit QyvScFrm(WrittenServices services);

    // Takes the list row counted from 1, headings included.
    void ShowTopicInfo(int row);
    void OffPicture_Click();
    // Moves the divider by dx pixels, keeping both panes at least 0 wide.
    void moveDivider(int dx);

    QTreeWidget* scoreList() const { return m_list; }
    QLabel* scoreLabel() const { return m_scoreLabel; }
    QTextEdit* topicBox() const { return m_topicText; }
    QTextEdit* analysisBox() const { return m_resultText; }
    const written::ScoredPaper& scored() const { return m_scored; }

protected:
    void formUnload() override;
    // Accepts the close whatever the value of ForceClose.
    void closeEvent(QCloseEvent* event) override;
    void restorePictures() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scoreAndList();
    void releaseCover();

    // The widgets are children of this window, which deletes them.
    QTreeWidget* m_list = nullptr;
    QLabel* m_scoreLabel = nullptr;
    QPushButton* m_divider = nullptr;
    QTextEdit* m_topicText = nullptr;
    QTextEdit* m_resultText = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    platform::PictureButton* m_offPicture = nullptr;
    written::ScoredPaper m_scored;
};

}  // namespace simulator
