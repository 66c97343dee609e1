#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace platform {
class WindowRegistry;
}

namespace onmachine {

// The grading cover: a full-screen window over the desktop while the result
// window grades. It unloads itself at the first tick of its half-second timer
// that finds "Done" in the hidden label LabelTime, which the result window
// writes as the last step of its load.
class ScreenForm final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenForm(platform::WindowRegistry& windows, QWidget* parent = nullptr);

    QLabel* LabelTime() const { return m_labelTime; }
    // What each tick of ScreenTimer does.
    void ScreenTimer_Timer();

private:
    platform::WindowRegistry& m_windows;
    QLabel* m_label1 = nullptr;
    QLabel* m_labelTime = nullptr;
    QTimer* m_timer = nullptr;
};

// Writes "Done" into the loaded cover's LabelTime; nothing when no cover is loaded.
void ReportGradingDone(platform::WindowRegistry& windows);

}  // namespace onmachine
