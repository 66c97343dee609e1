#pragma once

#include <QString>

namespace platform {
class Dialogs;
}

namespace simulator {

struct ProgramState;
struct SubjectProfileEntry;

// The timer bar's countdown, toggle state and hand-in questions without
// widgets. The window calls tick() from its one-second timer and handIn()
// from the "交卷" label; either says when the test ends now. A test ends
// once: from endBegun() on nothing counts or ends again. The bar's timer
// keeps running while a hand-in box is open, so a time-out that falls due
// meanwhile waits for the box and ends the test when it closes, whatever the
// answer and without the second question.
class TimerBarModel {
public:
    TimerBarModel(platform::Dialogs& dialogs, ProgramState& state);

    // The exam time of a subject for a kind of test (operMode not 0: on-machine).
    static qint32 examSeconds(const SubjectProfileEntry& profile, qint32 operMode);
    // The ticket line: the ticket for the on-machine test, sixteen zeros for
    // the written test, then " 姓名：练习者".
    static QString candidateLine(qint32 operMode, const QString& ticketNumber);

    // The load: LabelM "S" and RemainSeconds the exam time.
    void load(const SubjectProfileEntry& profile);

    // One second less; true when the time ran out now and the test must end.
    bool tick();
    // The hand-in: the two questions of the on-machine test (none for the
    // written test); true when the test must end now.
    bool handIn();
    // The end has begun: no tick or hand-in acts any more.
    void beginEnd() { m_ended = true; }
    bool endBegun() const { return m_ended; }

    const QString& timeShown() const { return m_timeShown; }
    // "S" while the test window is shown, "H" while it is hidden.
    const QString& labelM() const { return m_labelM; }
    void setLabelM(const QString& state) { m_labelM = state; }
    // The toggle's caption for the current state.
    QString toggleCaption() const;

    static QString firstHandInQuestion(const QString& ideName);
    static QString secondHandInQuestion();

private:
    bool timeOutAfterBox();

    platform::Dialogs& m_dialogs;
    ProgramState& m_state;
    QString m_labelM = QStringLiteral("S");
    QString m_timeShown;
    int m_openBoxes = 0;
    bool m_timeOutWaiting = false;
    bool m_ended = false;
};

// One tick of the grading cover, from the text of its LabelTime: a whole
// number, with "#" behind it once the grading window has marked the cover.
struct CoverStep {
    QString labelTime;  // the text after the tick
    bool close = false;
};
CoverStep coverTick(const QString& labelTime);

}  // namespace simulator
