#pragma once

#include "onmachine/ExamBarModel.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace platform {
class Clock;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace onmachine {

// The exam bar: a strip at the top of the screen with the candidate line,
// the time left, the show/hide button and the hand-in button.
class TipForm final : public QWidget {
public:
    TipForm(state::GerneralModule& module, platform::WindowNavigator& windows, const platform::Clock& clock,
            QWidget* parent = nullptr);

    // The timer's tick; tests call it instead of waiting. A box the tick asks
    // for opens once the tick has returned to the event loop.
    void tick();
    // What the question window's close does to the bar: the hidden state.
    void setHiddenState();

    // Level one: the kind of set that table net names for TopicID
    // ("IE" or "OUT1".."OUT3"); the simulator class it selects is not created here.
    QString OneBandNetCalculate();

    ExamBarModel& model() { return m_model; }
    QTimer* timer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupControls();
    void setPicture(QLabel* label, const QString& name);
    void toggleQuestionWindow();
    void handIn();
    void finish(BarOutcome outcome);
    void endWithGrading();
    void showCoverNow();
    void endWithoutGrading();

    state::GerneralModule& m_module;
    platform::WindowNavigator& m_windows;
    ExamBarModel m_model;
    QLabel* m_showPicture = nullptr;
    QLabel* m_testId = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_closePicture = nullptr;
    QLabel* m_labelM = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace onmachine
