#pragma once

#include "written/CardLayout.h"
#include "written/PaperCountdown.h"
#include "written/PaperMarking.h"
#include "written/PaperModel.h"
#include "written/PaperWindow.h"
#include "written/PenPaper.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Clock;
}

namespace written {

struct ChoiceFormDeps {
    state::GerneralModule& module;
    platform::WindowNavigator& windows;
    platform::SkinPictures& pictures;
    const platform::Clock& clock;
};

// The written paper: the paper's text on the left, the answer card on the
// right, a 90-minute countdown and the picture buttons. Handing in (or the
// time running out) marks the paper once, shows the result list over the
// card and saves the graded paper. The window keeps the set it was opened on.
class choicefrm final : public QWidget {
public:
    explicit choicefrm(ChoiceFormDeps deps, QWidget* parent = nullptr);
    ~choicefrm() override;

    // What the opener sets before showing the paper: the answers button
    // enabled with its normal picture, or disabled with its grey one.
    void setAnswersButton(bool enabled);

    qint32 topicId() const { return m_paper.th; }
    const PenPaper& paper() const { return m_paper; }
    const PaperModel& model() const { return *m_model; }
    const CardLayout& cardLayout() const { return m_layout; }
    bool isMarked() const { return m_result.has_value(); }
    const std::optional<MarkingResult>& result() const { return m_result; }
    // The graded-paper file the marking wrote, empty when none was written.
    const QString& savedPath() const { return m_savedPath; }

    // The countdown's tick; tests call it instead of waiting.
    void tick();
    QTimer* timer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupWindow();
    void setupPaperControls();
    void setupCard();
    void setupButtons();
    void buildChoiceItems();
    void buildFillInItems();
    void buildResultList();
    platform::PictureButton* addButton(const QString& name, int left, int top, const QString& normal,
                                       const QString& pressed);

    void chooseLetter(int item, int letter);
    void showChoiceLook(int item);
    void showFillInLook(int item);
    void scrollCard(int value);

    void flagItem();
    void tickSection(QTreeWidgetItem* row, int column);
    void addToErrorBook();
    int resultChoiceRows() const;

    void mark();
    void fillResultList();
    void save();

    bool mayLeave();
    void leave();
    void closePaper();

    ChoiceFormDeps m_deps;
    PenPaper m_paper;
    CardLayout m_layout;
    std::unique_ptr<PaperModel> m_model;
    PaperCountdown m_countdown;
    std::optional<MarkingResult> m_result;
    QString m_savedPath;
    bool m_asking = false;
    bool m_leaving = false;
    bool m_ticking = false;

    QPixmap m_background;
    platform::GuardedRichTextBox* m_wb = nullptr;
    QWidget* m_picture2 = nullptr;
    QLabel* m_bt = nullptr;
    QWidget* m_picture4 = nullptr;
    QScrollBar* m_vscroll = nullptr;
    QWidget* m_card = nullptr;
    platform::WheelWindowProc* m_wheel = nullptr;
    std::vector<QLabel*> m_choiceNumbers;           // index i: item i (0: design label)
    std::vector<std::array<QLabel*, 4>> m_letters;  // index i: item i
    std::vector<QLabel*> m_itemLabels;              // Label1(L)
    std::vector<QLineEdit*> m_boxes;                // Text1(k)
    QTreeWidget* m_lv = nullptr;
    QLabel* m_timeleft = nullptr;
    ScoreLabels m_scoreLabels;
    platform::PictureButton* m_zidongpingfen = nullptr;
    platform::PictureButton* m_daanfenxi = nullptr;
    platform::PictureButton* m_biaojigaiti = nullptr;
    platform::PictureButton* m_cuotiku = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace written
