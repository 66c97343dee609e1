#pragma once

#include "errorbook/ErrorBookWindow.h"
#include "errorbook/PointEntries.h"
#include "errorbook/RedoPaper.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;
class QTreeWidget;

namespace platform {
class GuardedRichTextBox;
class WheelWindowProc;
}  // namespace platform

namespace errorbook {

// The redo paper of the knowledge point in CurrentPoint: its questions on
// the left and an answer card on the right. Scoring, once, marks every entry
// in a list over the card; the return then offers to remove the entries
// answered right and goes back to the point list.
class ErrorWorkForm final : public QWidget {
public:
    explicit ErrorWorkForm(ErrorBookDeps deps, QWidget* parent = nullptr);
    ~ErrorWorkForm() override;

    const RedoCardLayout& cardLayout() const { return m_layout; }
    const std::optional<RedoScore>& score() const { return m_score; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    void setupCard();
    void buildChoiceEntries();
    void buildFillInEntries();
    void buildResultList();
    void chooseLetter(int entry, int letter);
    void scrollCard(int value);
    void scoreRedo();
    void returnToList();
    void leave(bool showList = true);

    ErrorBookDeps m_deps;
    PointEntries m_entries;
    RedoCardLayout m_layout;
    std::optional<RedoScore> m_score;
    std::vector<int> m_chosen;  // per choice entry, -1 for none
    bool m_leaving = false;

    QPixmap m_background;
    platform::GuardedRichTextBox* m_tm = nullptr;
    QTreeWidget* m_lv = nullptr;
    QWidget* m_picture4 = nullptr;
    QScrollBar* m_vscroll = nullptr;
    QWidget* m_card = nullptr;
    QWidget* m_fillIn = nullptr;
    platform::WheelWindowProc* m_wheel = nullptr;
    std::vector<QLabel*> m_choiceNumbers;           // index i: entry i (0: template)
    std::vector<std::array<QLabel*, 4>> m_letters;  // index i: entry i
    std::vector<QLineEdit*> m_boxes;                // index k: Text1(k) (0: template)
    written::ScoreLabels m_scoreLabels;
    platform::PictureButton* m_zidongpingfen = nullptr;
    platform::PictureButton* m_picture2 = nullptr;
    platform::PictureButton* m_dajx = nullptr;
};

}  // namespace errorbook
