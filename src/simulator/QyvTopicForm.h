#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace simulator {

class GerneralModule;

// The fixed-paper dialog between the notice and the test: first the question
// whether to pick a paper, then the list of papers. It sets FixedPaperChosen
// and FixedPaperNumber; its close box answers the question with No. It is
// destroyed when it closes.
class QyvTopicForm final : public QDialog {
    Q_OBJECT
public:
    explicit QyvTopicForm(GerneralModule& gm, QWidget* parent = nullptr);

    // A dialog whose paper count could not be read closes without showing.
    int exec() override;
    void reject() override;

    void OKCmd_Click();         // "是(&Y)"
    void NoCmd_Click();         // "否(&N)"
    void OKButton_Click();      // "确定(&O)"
    void CancelButton_Click();  // "取消(&E)"

    bool loaded() const { return m_loaded; }

private:
    void showListView(bool list);

    GerneralModule& m_gm;
    bool m_loaded = false;
    QLabel* m_label2 = nullptr;
    QPushButton* m_okCmd = nullptr;
    QPushButton* m_noCmd = nullptr;
    QLabel* m_label1 = nullptr;
    QComboBox* m_combo = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

}  // namespace simulator
