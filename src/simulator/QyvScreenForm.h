#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace platform {
class WindowRegistry;
}

namespace simulator {

class GerneralModule;

// The grading cover: a full-screen window with "系统正在进行评分，请稍候......",
// driven by the text of its hidden LabelTime ("3" at load). The window that
// grades or scores a test marks it by appending "#"; once a second a marked
// text counts down and the cover closes after "0#", while an unmarked one
// never closes it.
class QyvScreenForm final : public QWidget {
    Q_OBJECT
public:
    QyvScreenForm(GerneralModule& gm, platform::WindowRegistry& windows, QWidget* parent = nullptr);

    static QString name() { return QStringLiteral("QyvScreenForm"); }

    QLabel* LabelTime() const { return m_labelTime; }
    // Appends "#" to LabelTime.
    void mark();
    // What each tick of ScreenTimer does; tests call it instead of waiting.
    void ScreenTimer_Timer();

private:
    void closeCover();

    GerneralModule& m_gm;
    platform::WindowRegistry& m_windows;
    QLabel* m_label1 = nullptr;
    QLabel* m_labelTime = nullptr;
    QTimer* m_timer = nullptr;
    bool m_closing = false;
};

// What the grading windows do to the cover: mark it, loading it first when it
// is not loaded yet.
void MarkGradingCover(platform::WindowRegistry& windows);

}  // namespace simulator
