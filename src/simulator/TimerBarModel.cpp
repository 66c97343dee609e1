/*
 * Runs the countdown of a test and decides when it ends, by time-out or by hand-in. load sets
 * RemainSeconds in the shared ProgramState, tick counts it down, and handIn asks its questions
 * through Dialogs. Both return true to request the end but do not record it: the caller must call
 * beginEnd, or tick reports the end again at the next second. coverTick is separate and works on
 * its text argument alone.
 */
#include "simulator/TimerBarModel.h"

#include "platform/Countdown.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "simulator/EntryRules.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectProfile.h"

#include <cmath>

namespace simulator {

namespace {

const QString kCaption = QStringLiteral("Kavrin_信息提示");

}  // namespace

TimerBarModel::TimerBarModel(platform::Dialogs& dialogs, ProgramState& state)
    : m_dialogs(dialogs), m_state(state)
{
}

qint32 TimerBarModel::examSeconds(const SubjectProfileEntry& profile, qint32 operMode)
{
    return operMode != 0 ? profile.operSeconds : profile.writtenSeconds;
}

QString TimerBarModel::candidateLine(qint32 operMode, const QString& ticketNumber)
{
    return (operMode != 0 ? ticketNumber : practiceIdentityNumber()) + QStringLiteral(" 姓名：")
           + practiceCandidateName();
}

// OperMode must be set in the state beforehand, as it selects the exam time. m_ended is not reset
// here, so a model whose end has begun stays ended.
void TimerBarModel::load(const SubjectProfileEntry& profile)
{
    m_labelM = QStringLiteral("S");
    m_state.RemainSeconds = examSeconds(profile, m_state.OperMode);
    m_timeShown = platform::countdownText(m_state.RemainSeconds);
}

QString TimerBarModel::toggleCaption() const
{
    return m_labelM == QLatin1String("S") ? QStringLiteral("隐藏窗体") : QStringLiteral("显示窗体");
}

QString TimerBarModel::firstHandInQuestion(const QString& ideName)
{
    return QStringLiteral("交卷前请确保") + ideName + QStringLiteral("程序及相关文件全部关闭！");
}

QString TimerBarModel::secondHandInQuestion()
{
    return QStringLiteral("确认要交卷吗？若要交卷，则考生不能再次进入！");
}

// From 1 second left the count drops to 0 and the result is true, unless a box is open; then the
// time-out is only noted for handIn.
bool TimerBarModel::tick()
{
    if (m_ended)
        return false;
    // Past the end the count stands at 0 while a box holds the time-out back.
    if (m_state.RemainSeconds > 0)
        --m_state.RemainSeconds;
    m_timeShown = platform::countdownText(m_state.RemainSeconds);
    if (m_state.RemainSeconds > 0)
        return false;
    if (m_openBoxes > 0) {
        m_timeOutWaiting = true;
        return false;
    }
    return true;
}

// An open box blocks a second hand-in, since the window still handles events meanwhile.
bool TimerBarModel::handIn()
{
    if (m_ended || m_openBoxes > 0)
        return false;
    if (m_state.OnMachineSession == 1) {
        platform::MsgAnswer answer;
        {
            // The inner block ends the guard as soon as the box closes, so m_openBoxes covers just
            // the time it is on screen.
            platform::BoxGuard guard(m_openBoxes);
            answer = m_dialogs.message(firstHandInQuestion(m_state.IdeName), kCaption,
                                       platform::MsgIcon::None, platform::MsgButtons::OkCancel);
        }
        // Once the time is out the answer no longer matters and nothing more is asked.
        if (m_timeOutWaiting)
            return timeOutAfterBox();
        if (answer != platform::MsgAnswer::Ok)
            return false;
        {
            platform::BoxGuard guard(m_openBoxes);
            answer = m_dialogs.message(secondHandInQuestion(), kCaption, platform::MsgIcon::Question,
                                       platform::MsgButtons::OkCancel);
        }
        if (m_timeOutWaiting)
            return timeOutAfterBox();
        if (answer != platform::MsgAnswer::Ok)
            return false;
    }
    // The end may have begun elsewhere while a box was open; it must not be requested twice.
    return !m_ended;
}

// A time-out that fell due behind a box acts as soon as the box closes,
// whatever its answer.
bool TimerBarModel::timeOutAfterBox()
{
    m_timeOutWaiting = false;
    return !m_ended;
}

// With the mark, "3#" becomes "2#", and "0#" keeps its text and asks to close. Without the mark
// the cover stays open whatever the number.
CoverStep coverTick(const QString& labelTime)
{
    const bool marked = labelTime.endsWith(u'#');
    // An empty text is not shortened, because chopped must not remove more characters than there
    // are.
    const double value = platform::readNumber(QStringView(labelTime).chopped(labelTime.isEmpty() ? 0 : 1));
    const qint64 n = qint64(std::trunc(value));
    if (marked && n <= 0)
        return {labelTime, true};
    return {QString::number(n - 1) + (marked ? QStringLiteral("#") : QString()), false};
}

}  // namespace simulator
