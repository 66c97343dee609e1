/*
 * Keeps the exam countdown and decides which box is due and how the set ends. load() stamps the
 * start, and each tick() works out the time left from the clock and names at most one box, which
 * showWarning() or timeOut() then opens. Three members tie the boxes together: m_openBoxes counts
 * those open, m_timeOutWaiting holds back a time-out that arrives meanwhile, and m_scoreAsked
 * silences the rest once the score question has been put.
 */
#include "onmachine/ExamBarModel.h"

#include "platform/Clock.h"
#include "platform/Countdown.h"
#include "platform/Dialogs.h"

namespace onmachine {

ExamBarModel::ExamBarModel(platform::Dialogs& dialogs, const platform::Clock& clock, qint32& remainSeconds)
    : m_dialogs(dialogs), m_clock(clock), m_remainSeconds(remainSeconds)
{
}

void ExamBarModel::load()
{
    m_labelM = QStringLiteral("S");
    m_remainSeconds = kStartSeconds;
    // tick() measures from this moment, so load() has to run before the first tick.
    m_loadedAt = m_clock.steadyMSecs();
    m_previous = kStartSeconds;
}

QString ExamBarModel::candidateLine(qint32 examMode, const QString& ticketNumber,
                                    const QString& subjectTitle)
{
    const QString ticket = examMode == 1 ? ticketNumber : QStringLiteral("000000000000");
    return ticket + QStringLiteral(" 姓名：") + subjectTitle;
}

QString ExamBarModel::timeText(qint32 seconds)
{
    return platform::countdownText(seconds);
}

TickBox ExamBarModel::tick()
{
    // Whole seconds to the nearest, so a timer that fires a little early or
    // late still shows each second once.
    const qint64 elapsed = qMax<qint64>(0, m_clock.steadyMSecs() - m_loadedAt);
    // A tick at 999 ms gives (999 + 500) / 1000 = 1 and one at 1040 ms also 1, so both leave 5399.
    const qint64 left = kStartSeconds - (elapsed + 500) / 1000;
    const qint32 previous = m_previous;
    m_remainSeconds = left < 0 ? 0 : qint32(left);
    m_previous = m_remainSeconds;
    m_timeShown = timeText(m_remainSeconds);
    if (m_scoreAsked)
        return TickBox::None;
    // Tested before the warning, so a late tick that jumps from 310 seconds to 0 reports just the
    // time-out, and does so once.
    if (m_remainSeconds <= 0) {
        if (m_timeOutTicked)
            return TickBox::None;
        m_timeOutTicked = true;
        return TickBox::TimeOut;
    }
    // Comparing with the previous tick catches a skipped 300: going from 302 to 298 still warns.
    if (!m_warned && m_remainSeconds <= kWarningSeconds && previous > kWarningSeconds) {
        m_warned = true;
        return TickBox::Warning;
    }
    return TickBox::None;
}

BarOutcome ExamBarModel::showWarning()
{
    {
        // The inner block ends the guard before afterBox() runs; with the box still counted as
        // open, afterBox() would leave a waiting time-out unasked.
        platform::BoxGuard guard(m_openBoxes);
        m_dialogs.message(QStringLiteral("系统还剩余5分钟,请考生注意存盘以免影响考试成绩！"),
                          QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Information,
                          platform::MsgButtons::Ok);
    }
    return afterBox();
}

BarOutcome ExamBarModel::timeOut()
{
    if (m_scoreAsked)
        return BarOutcome::Continue;
    if (m_openBoxes > 0) {
        m_timeOutWaiting = true;
        return BarOutcome::Continue;
    }
    return askForScore();
}

BarOutcome ExamBarModel::handIn(const QString& ideName)
{
    if (m_scoreAsked)
        return BarOutcome::Continue;
    platform::MsgAnswer answer;
    {
        platform::BoxGuard guard(m_openBoxes);
        answer = m_dialogs.message(QStringLiteral("交卷前请确保") + ideName
                                       + QStringLiteral("程序及相关文件全部关闭\r\n确认要交卷吗?若要交卷，则考生不能再次进入"),
                                   QStringLiteral("Kavrin_信息提示"), platform::MsgIcon::Question,
                                   platform::MsgButtons::OkCancel);
    }
    // Cancelling does not drop a time-out that fell due while the box was open; afterBox() then
    // asks the score question.
    if (answer != platform::MsgAnswer::Ok)
        return afterBox();
    return askForScore();
}

// A time-out that fell due while a box was open acts once the last box is shut.
BarOutcome ExamBarModel::afterBox()
{
    if (!m_timeOutWaiting || m_openBoxes > 0 || m_scoreAsked)
        return BarOutcome::Continue;
    m_timeOutWaiting = false;
    return askForScore();
}

// One score question per set, whichever way the set ends.
BarOutcome ExamBarModel::askForScore()
{
    // Set before the box opens, so ticks and hand-ins that arrive meanwhile cannot raise a second
    // score question.
    m_scoreAsked = true;
    m_timeOutWaiting = false;
    platform::BoxGuard guard(m_openBoxes);
    const auto answer = m_dialogs.message(QStringLiteral("是否想知道您的成绩（真实考试没有这一项）"),
                                          QStringLiteral("Kavrin"), platform::MsgIcon::Information,
                                          platform::MsgButtons::YesNo);
    return answer == platform::MsgAnswer::Yes ? BarOutcome::EndWithGrading
                                              : BarOutcome::EndWithoutGrading;
}

QString ExamBarModel::showPicture(bool pressed) const
{
    if (m_labelM == QLatin1String("S"))
        return pressed ? QStringLiteral("res\\TipA3.bmp") : QStringLiteral("res\\TipA2.bmp");
    return pressed ? QStringLiteral("res\\TipB3.bmp") : QStringLiteral("res\\TipB2.bmp");
}

QString ExamBarModel::closePicture(bool pressed)
{
    return pressed ? QStringLiteral("res\\TipClose3.bmp") : QStringLiteral("res\\TipClose2.bmp");
}

}  // namespace onmachine
