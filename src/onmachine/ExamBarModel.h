#pragma once

#include <QString>

namespace platform {
class Clock;
class Dialogs;
}  // namespace platform

namespace onmachine {

// What the bar asks its window to do after a box or a hand-in.
enum class BarOutcome { Continue, EndWithGrading, EndWithoutGrading };

// The box a tick asks the window to open once the tick has returned.
enum class TickBox { None, Warning, TimeOut };

// The exam bar's countdown and show/hide state, without widgets. The window
// calls tick() from its one-second timer and opens the box the tick names
// later, from the event loop: a box opened inside the timer's own call would
// hold the timer, and the clock on the bar, still for as long as it is open.
// The time left is measured on the clock, so ticks that come late, or not at
// all, never put the clock behind.
class ExamBarModel {
public:
    static constexpr qint32 kStartSeconds = 5400;
    static constexpr qint32 kWarningSeconds = 300;

    // remainSeconds is the program-wide countdown the bar shares with the
    // result window and the mock-test notice.
    ExamBarModel(platform::Dialogs& dialogs, const platform::Clock& clock, qint32& remainSeconds);

    // The load: state "S" and a fresh 90 minutes from now.
    void load();

    static QString candidateLine(qint32 examMode, const QString& ticketNumber,
                                 const QString& subjectTitle);
    // Minutes and seconds, each at least two digits: 89:59, 09:05, 00:00.
    static QString timeText(qint32 seconds);

    // Reads the clock into RemainSeconds and the time shown; opens nothing.
    // The warning comes at the first tick at or below five minutes after one
    // above, the time-out at the first tick at which no time is left.
    TickBox tick();
    // The five-minute warning box.
    BarOutcome showWarning();
    // The score question of a time-out; while one of the bar's boxes is open
    // it waits, and is asked as that box closes.
    BarOutcome timeOut();
    BarOutcome handIn(const QString& ideName);

    // "S" while the question window is shown, "H" while it is hidden.
    const QString& labelM() const { return m_labelM; }
    void setLabelM(const QString& state) { m_labelM = state; }
    const QString& timeShown() const { return m_timeShown; }
    bool boxOpen() const { return m_openBoxes > 0; }

    // Pictures of the show button for the current state.
    QString showPicture(bool pressed) const;
    static QString closePicture(bool pressed);

private:
    BarOutcome afterBox();
    BarOutcome askForScore();

    platform::Dialogs& m_dialogs;
    const platform::Clock& m_clock;
    qint32& m_remainSeconds;
    qint64 m_loadedAt = 0;
    qint32 m_previous = kStartSeconds;
    QString m_labelM = QStringLiteral("S");
    QString m_timeShown;
    int m_openBoxes = 0;
    bool m_warned = false;
    bool m_timeOutTicked = false;
    bool m_timeOutWaiting = false;
    bool m_scoreAsked = false;
};

}  // namespace onmachine
