#pragma once

#include "simulator/written/PaperScoring.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class FolderWalk;
class PictureButton;
class SkinPictures;
class WindowDrag;
class WindowNavigator;
class WindowRegistry;
}  // namespace platform

namespace simulator {

class GerneralModule;

// What the written-test windows work with, chosen by the composition root.
struct WrittenServices {
    GerneralModule& gm;
    platform::SkinPictures& pictures;
    platform::WindowNavigator& windows;
    // Removes the program's Temp when the scoring window unloads.
    const platform::FolderWalk& folders;
};

// Names QyvPenForm, QyvChFrm, QyvCmFrm and QyvScFrm to the registry, so that
// the paper chooser and the timer bar reach them.
void registerWrittenWindows(platform::WindowRegistry& registry, const WrittenServices& services);

// The program's own title, the caption of the home's refusal.
inline QString quillexTitle()
{
    return QStringLiteral("Quillex");
}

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

// Empties the clipboard (and the X11 selection) on Ctrl+C, with Ctrl alone,
// in the key-down and key-up events of a box; the key still reaches the box.
// With `typedCopy` also on the typed Ctrl+C character.
class CopyGuard final : public QObject {
public:
    CopyGuard(QWidget* box, bool onKeyDown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_onKeyDown;
};
void clearClipboard();

// Tells the timer bar, when it is loaded, that the window it toggles hid itself.
void markBarHidden(platform::WindowNavigator& windows);

}  // namespace written

// A borderless window of the written test: skin picture, drag by the top
// tenth, and the query-unload rule. Its unload steps run when the registry
// unloads it (or a close goes through while ForceClose is set), never at exit.
class WrittenForm : public QWidget {
    Q_OBJECT
public:
    WrittenForm(WrittenServices services, const QString& name, QSize size, const QString& skin);

    WrittenServices& services() { return m_services; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The close request while ForceClose is 0; the close is cancelled.
    virtual void refuseClose();
    virtual void formUnload() {}
    virtual void restorePictures() {}

    platform::PictureButton* addPictureButton(const QString& name, const QString& stem, QPoint at);

    WrittenServices m_services;
    platform::WindowDrag* m_drag = nullptr;

private:
    QPixmap m_skin;
    bool m_centred = false;
    bool m_unloaded = false;
};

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

// The scoring and review window: scores the paper while it loads.
class QyvScFrm final : public WrittenForm {
    Q_OBJECT
public:
    explicit QyvScFrm(WrittenServices services);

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
    void closeEvent(QCloseEvent* event) override;
    void restorePictures() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scoreAndList();
    void releaseCover();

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
