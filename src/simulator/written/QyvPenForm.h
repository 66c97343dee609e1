#pragma once

#include "simulator/written/WrittenForm.h"

class QLabel;
class QPlainTextEdit;

namespace simulator {

// The written-test home: subject title, rules text, the two sheet buttons
// and the return button.
class QyvPenForm final : public WrittenForm {
    Q_OBJECT
public:
    explicit QyvPenForm(WrittenServices services);

    QLabel* labelLevel() const { return m_labelLevel; }
    QPlainTextEdit* topicText() const { return m_topicText; }
    void ChoiceCmd_Click();
    void ComplCmd_Click();
    void OffPicture_Click();

protected:
    void formUnload() override;
    void restorePictures() override;

private:
    QLabel* m_labelLevel = nullptr;
    QPlainTextEdit* m_topicText = nullptr;
    platform::PictureButton* m_choiceCmd = nullptr;
    platform::PictureButton* m_complCmd = nullptr;
    platform::PictureButton* m_offPicture = nullptr;
};

}  // namespace simulator
