#pragma once

#include <QString>

namespace platform {
class Dialogs;
}

namespace onmachine {

// What the bar asks its window to do after a tick or a hand-in.
enum class BarOutcome { Continue, EndWithGrading, EndWithoutGrading };

// The exam bar's countdown and show/hide state, without widgets: the window
// calls tick() from its one-second timer and acts on the outcome.
class ExamBarModel {
public:
    static constexpr qint32 kStartSeconds = 5400;
    static constexpr qint32 kWarningSeconds = 300;

    // remainSeconds is the program-wide countdown the bar shares with the
    // result window and the mock-test notice.
    ExamBarModel(platform::Dialogs& dialogs, qint32& remainSeconds);

    // The load: state "S" and a fresh 90 minutes.
    void load();

    static QString candidateLine(qint32 examMode, const QString& ticketNumber,
                                 const QString& subjectTitle);
    // Minutes and seconds, each at least two digits: 89:59, 09:05, 00:00.
    static QString timeText(qint32 seconds);

    BarOutcome tick();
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
    BarOutcome askForScore();

    platform::Dialogs& m_dialogs;
    qint32& m_remainSeconds;
    QString m_labelM = QStringLiteral("S");
    QString m_timeShown;
    int m_openBoxes = 0;
};

}  // namespace onmachine
