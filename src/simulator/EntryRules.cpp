/*
 * Decides what happens between the ticket box and the start of a test, without widgets. The login
 * keeps one flag that gives both buttons their two meanings: a verify that matches the ticket and
 * is answered Yes sets it, and the next verify moves on to the notice. The notice texts come from
 * the subject's profile alone, and the paper from the fixed choice or a random draw.
 */
#include "simulator/EntryRules.h"

#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "simulator/SubjectProfile.h"

namespace simulator {

namespace {

const QString kCaption = QStringLiteral("Kavrin");

}  // namespace

QyvLogin::QyvLogin(platform::Dialogs& dialogs, QString ticketNumber)
    : m_dialogs(dialogs), m_ticketNumber(std::move(ticketNumber))
{
}

QString QyvLogin::wrongTicketMessage(const QString& ticketNumber)
{
    return QStringLiteral("您输入的准考证号不正确，请重新输入考号！\r\n本模拟软件中考号为：") + ticketNumber;
}

QString QyvLogin::confirmQuestion(const QString& typed)
{
    return QStringLiteral("您输入的准考证号是：") + typed + QStringLiteral("\r\n您的姓名是：")
           + practiceCandidateName() + QStringLiteral("\r\n您的身份证号是：") + practiceIdentityNumber();
}

QyvLogin::Result QyvLogin::pressVerify(const QString& typed)
{
    // Once confirmed, typed is not looked at again and no box is shown.
    if (m_confirmed)
        return Result::OpenNotice;
    if (typed != m_ticketNumber) {
        m_dialogs.message(wrongTicketMessage(m_ticketNumber), kCaption, platform::MsgIcon::Information);
        return Result::WrongTicket;
    }
    const auto answer = m_dialogs.message(confirmQuestion(typed), kCaption, platform::MsgIcon::Information,
                                          platform::MsgButtons::YesNo);
    if (answer != platform::MsgAnswer::Yes)
        return Result::NotConfirmed;
    m_confirmed = true;
    return Result::Confirmed;
}

QyvLogin::Result QyvLogin::pressQuit()
{
    if (!m_confirmed)
        return Result::BackToStart;
    m_confirmed = false;
    return Result::ReEntry;
}

NoticeTexts noticeTexts(const SubjectProfileEntry& profile)
{
    const bool one = profile.questions.size() == 1;
    // Whole minutes: 5400 seconds give 90. Label1 prints its seconds as a literal 00.
    const int minutes = profile.operSeconds / 60;
    NoticeTexts t;
    t.label1 = QStringLiteral("剩余考试时间:   %1 分 00 秒").arg(minutes);
    t.label2 = QStringLiteral("考试时间： %1分钟, 满分 100 分。").arg(minutes);
    t.label4 = one ? QStringLiteral("上机操作题为:") : QStringLiteral("上机操作题包括:");
    // The blank runs line the points up under the page's own layout.
    const QString& code = profile.code;
    // A lone question has no "1." in front of its name, so it gets two blanks more than the usual
    // 31.
    const int run = one ? 33 : (code == QLatin1String("VB") || code == QLatin1String("VF")) ? 32 : 31;
    for (size_t i = 0; i < profile.questions.size() && i < t.questions.size(); ++i) {
        const QuestionKind& q = profile.questions[i];
        const QString number = one ? QString() : QString::number(i + 1) + u'.';
        t.questions[i] = number + q.name + QString(run, u' ') + QStringLiteral("（本题%1分）").arg(q.points);
    }
    return t;
}

qint32 settlePaper(qint16 fixedPaperChosen, qint16 fixedPaperNumber, qint16 count,
                   platform::RandomSource& random)
{
    // With a count of 20, a fixed 20 is kept, while 0 or 21 falls through to the draw.
    if (fixedPaperChosen == 1 && fixedPaperNumber >= 1 && fixedPaperNumber <= count)
        return fixedPaperNumber;
    return random.between(1, count);
}

}  // namespace simulator
