/*
 * Runs the ticket login as a small state machine that reports results for the window to act on. A
 * confirmed ticket leads from Ticket to FirstLogin or SecondLogin, depending on the stored test
 * value, and the next accepted press enters Drawing. From there tick() steps through the animation
 * until the notice may open. The chosen set, the remaining seconds and the file mode travel
 * through the shared module, so open() has to run first to clear what an earlier login left.
 */
#include "onmachine/MockTestLogin.h"

#include "onmachine/MockTestRules.h"
#include "onmachine/SetNames.h"
#include "platform/Dialogs.h"
#include "platform/FolderGuard.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

namespace onmachine {

namespace {

const QString kCaption = QStringLiteral("Kavrin");
constexpr int kLongestTicket = 16;

}  // namespace

MockTestLogin::MockTestLogin(state::GerneralModule& module, platform::RandomSource& random)
    : m_module(module), m_random(random)
{
}

void MockTestLogin::open()
{
    m_state = State::Ticket;
    m_confirmed = false;
    m_ticks = 0;
    m_typedTicket.clear();
    m_candidateName = MockCandidateName(m_module.SubjectCode);
    // Only the redo code raises this mode again, so a first login or a redraw leaves it at 0.
    m_module.KeepFilesMode = 0;
}

bool MockTestLogin::refuseTicketText(const QString& text) const
{
    // A ticket of 16 characters passes and one of 17 is refused. Shorter texts pass too, because
    // this runs while the candidate is still typing; checkTicket does the exact comparison.
    if (text.size() <= kLongestTicket)
        return false;
    m_module.dialogs().message(QStringLiteral("请输入正确的准考证号"), kCaption, platform::MsgIcon::Information);
    return true;
}

QString MockTestLogin::secondLoginMessage(const QString& redrawCode, const QString& redoCode)
{
    return QStringLiteral("第二次登陆，请老师输入密码\r\n重新抽题密码为  “") + redrawCode
           + QStringLiteral("”\r\n重复做题密码为  “") + redoCode + QStringLiteral("”");
}

// The texts matter only in the state that reads them: the ticket in Ticket, the code in
// SecondLogin. A press during Drawing returns None, so a double click cannot start the drawing
// twice.
MockTestLogin::Result MockTestLogin::pressLogin(const QString& ticketText, const QString& codeText)
{
    switch (m_state) {
    case State::Ticket:
        return checkTicket(ticketText);
    case State::FirstLogin:
        m_state = State::Drawing;
        return Result::StartDrawing;
    case State::SecondLogin:
        return checkCode(codeText);
    case State::Drawing:
        break;
    }
    return Result::None;
}

MockTestLogin::Result MockTestLogin::checkTicket(const QString& typed)
{
    const QString stored = StoredTestValue(m_module);
    auto& dialogs = m_module.dialogs();
    if (typed != m_module.TicketNumber) {
        dialogs.message(QStringLiteral("考号不正确，请重新输入考号！\r\n本模拟软件中考号为：") + m_module.TicketNumber,
                        kCaption, platform::MsgIcon::Information);
        return Result::WrongTicket;
    }
    // The ticket names the candidate folder, which is emptied and refilled:
    // a ticket that would name anything but one folder is a damaged data file.
    if (!platform::isPlainName(CandidateFolderName(1, m_module.TicketNumber)))
        return failDataFile();
    const QString question = QStringLiteral("您输入的准考证号是：") + typed + QStringLiteral("\r\n您的姓名是：")
                             + m_candidateName + QStringLiteral("\r\n您的身份证号是：") + MockIdentityNumber()
                             + QStringLiteral("\r\n请问是否正确？");
    if (dialogs.message(question, kCaption, platform::MsgIcon::Information, platform::MsgButtons::YesNo)
        != platform::MsgAnswer::Yes)
        return Result::NotConfirmed;

    // Set only after Yes, so a wrong ticket or a No leaves the state at Ticket. The typed ticket
    // is kept because ApplyTeacherCode later needs its length to split the stored value.
    m_confirmed = true;
    m_typedTicket = typed;
    if (m_confirmedHandler)
        m_confirmedHandler();
    if (isSecondLogin(stored, typed)) {
        const auto& config = m_module.config();
        dialogs.message(secondLoginMessage(config.value(state::tarvo_setting::TeacherRedrawCode),
                                           config.value(state::tarvo_setting::TeacherRedoCode)),
                        kCaption, platform::MsgIcon::Information);
        m_state = State::SecondLogin;
        return Result::SecondLogin;
    }
    // 0 stands for no set chosen yet. A second login skips this line and keeps the set until a
    // teacher's code decides.
    m_module.TopicID = 0;
    m_state = State::FirstLogin;
    return Result::FirstLogin;
}

MockTestLogin::Result MockTestLogin::checkCode(const QString& code)
{
    const auto& config = m_module.config();
    const QString redo = config.value(state::tarvo_setting::TeacherRedoCode);
    const QString redraw = config.value(state::tarvo_setting::TeacherRedrawCode);
    // The redo code is compared first, here and in ApplyTeacherCode, so if both settings hold the
    // same text it means redo.
    if (code == redo) {
        ApplyTeacherCode(redo);
    } else if (code == redraw) {
        // Cleared before the draw, so a draw that fails leaves no set from the earlier test
        // behind.
        m_module.TopicID = 0;
        if (!ApplyTeacherCode(redraw))
            return failDataFile();
    } else {
        m_module.dialogs().message(QStringLiteral("验证码错误！"), kCaption, platform::MsgIcon::Information);
        return Result::WrongCode;
    }
    m_state = State::Drawing;
    return Result::StartDrawing;
}

bool MockTestLogin::ApplyTeacherCode(const QString& code)
{
    if (code == m_module.config().value(state::tarvo_setting::TeacherRedoCode)) {
        m_module.KeepFilesMode = 3;
        // With the ticket "123", a stored "123-1800-7" restores 1800 seconds and set 7, while
        // "123-xxxx-7" restores 0 seconds and set 7.
        const RedoValues values = readRedoValues(StoredTestValue(m_module), m_typedTicket);
        m_module.RemainSeconds = values.remainSeconds;
        m_module.TopicID = values.topicId;
        return true;
    }
    // Both data files must be readable before TopicID is written; on either failure the caller
    // gives up through failDataFile.
    if (!penCountFileValid(m_module))
        return false;
    const auto set = drawTestSet(m_module, m_random);
    if (!set)
        return false;
    m_module.TopicID = *set;
    return true;
}

MockTestLogin::Result MockTestLogin::failDataFile()
{
    // The main menu stays hidden during the test, so giving up returns to it.
    m_module.showDataFileError();
    m_module.ExamMode = 0;
    return Result::DataFileFailed;
}

MockTestLogin::Result MockTestLogin::pressExit()
{
    // Once the drawing has begun there is no way back, so the timer cannot open the notice over a
    // login that was cancelled.
    if (m_state == State::Drawing)
        return Result::None;
    if (m_state == State::Ticket) {
        m_module.ExamMode = 0;
        return Result::BackToMenu;
    }
    // This is reached only from FirstLogin or SecondLogin, before any code has been accepted, so
    // KeepFilesMode is still 0 and needs no reset here.
    m_state = State::Ticket;
    m_confirmed = false;
    return Result::BackToTicket;
}

// The counter stops at 2: the first call gives the drawing text, the second the ready text, and
// later ones OpenNotice. The caller must stop its timer at OpenNotice or it will get that answer
// again. Only open() rewinds the counter.
MockTestLogin::Tick MockTestLogin::tick()
{
    switch (m_ticks) {
    case 0:
        m_ticks = 1;
        return Tick::ShowDrawingText;
    case 1:
        m_ticks = 2;
        return Tick::ShowReadyText;
    default:
        return Tick::OpenNotice;
    }
}

}  // namespace onmachine
