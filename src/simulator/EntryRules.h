#pragma once

#include <QString>

#include <array>

namespace platform {
class Dialogs;
class RandomSource;
}  // namespace platform

namespace simulator {

struct SubjectProfileEntry;

// The practice candidate every test is taken by.
inline QString practiceCandidateName()
{
    return QStringLiteral("练习者");
}
inline QString practiceIdentityNumber()
{
    return QStringLiteral("0000000000000000");
}

// The ticket login without widgets: unconfirmed or confirmed, and what the
// verify and quit buttons do in each state. The window passes the ticket
// box's text and acts on the result.
class QyvLogin {
public:
    enum class Result {
        WrongTicket,   // message shown; nothing changes
        NotConfirmed,  // the candidate said No: the boxes are emptied
        Confirmed,     // name and identity shown, the buttons turn into start and re-entry
        OpenNotice,    // the confirmed verify button: on to the notice page
        BackToStart,   // the unconfirmed quit button
        ReEntry,       // the confirmed quit button: the boxes are emptied, unconfirmed again
    };

    QyvLogin(platform::Dialogs& dialogs, QString ticketNumber);

    // The page became active from another window of the program: unconfirmed.
    void activate() { m_confirmed = false; }

    Result pressVerify(const QString& typed);
    Result pressQuit();

    bool confirmed() const { return m_confirmed; }

    static QString wrongTicketMessage(const QString& ticketNumber);
    static QString confirmQuestion(const QString& typed);

private:
    platform::Dialogs& m_dialogs;
    QString m_ticketNumber;
    bool m_confirmed = false;
};

// The texts of the notice page by subject: the time left, the time line, the
// heading of the question list and its one or three lines.
struct NoticeTexts {
    QString label1;                    // time left
    QString label2;                    // exam time and full marks
    QString label4;                    // heading of the question list
    std::array<QString, 3> questions;  // Label5 to Label7; empty: hidden
};
NoticeTexts noticeTexts(const SubjectProfileEntry& profile);

// The paper of a test out of `count`: the fixed choice when one was made and
// lies in 1..count, else a draw of 1..count, each equally likely.
qint32 settlePaper(qint16 fixedPaperChosen, qint16 fixedPaperNumber, qint16 count,
                   platform::RandomSource& random);

// What the notice's start stores under TestOperTopicID: the ticket, "-" and the paper.
inline QString testOperValue(const QString& ticketNumber, qint32 paper)
{
    return ticketNumber + u'-' + QString::number(paper);
}

}  // namespace simulator
