#pragma once

#include <QString>

#include <functional>

namespace platform {
class RandomSource;
}
namespace state {
class GerneralModule;
}

namespace onmachine {

// The ticket login of the mock test without widgets: the window passes the
// texts of its boxes, acts on the results and calls tick() from its timer.
class MockTestLogin {
public:
    enum class State { Ticket, FirstLogin, SecondLogin, Drawing };

    enum class Result {
        None,               // nothing happens (the drawing has begun)
        WrongTicket,        // message shown; the typed text stays
        NotConfirmed,       // the candidate said No: name, identity and ticket box emptied
        FirstLogin,         // confirmed, no earlier test of this ticket
        SecondLogin,        // confirmed, the teacher's code is asked for
        WrongCode,          // message shown; the code box is emptied
        StartDrawing,       // the animation's timer starts
        DataFileFailed,     // message shown; the window closes and the main menu comes back
                            // (a bad paper-count file, or a ticket that names no plain folder)
        BackToTicket,       // the confirmed states' exit
        BackToMenu,         // the ticket state's exit
    };

    enum class Tick { ShowDrawingText, ShowReadyText, OpenNotice };

    MockTestLogin(state::GerneralModule& module, platform::RandomSource& random);

    // The window opens: state reset, KeepFilesMode 0, the name of the subject.
    void open();

    // Called when the candidate has confirmed the identity, before any
    // second-login message, so the window shows the identity first.
    void setConfirmedHandler(std::function<void()> handler) { m_confirmedHandler = std::move(handler); }

    // A change of the ticket box: true (after the message) when the text is
    // too long and the box must be emptied.
    bool refuseTicketText(const QString& text) const;

    // The login button, by state.
    Result pressLogin(const QString& ticketText, const QString& codeText);
    // The exit button, by state.
    Result pressExit();
    // One tick of the drawing animation.
    Tick tick();

    State state() const { return m_state; }
    bool confirmed() const { return m_confirmed; }
    int tickCount() const { return m_ticks; }
    const QString& candidateName() const { return m_candidateName; }

    static QString secondLoginMessage(const QString& redrawCode, const QString& redoCode);
    static QString drawingText() { return QStringLiteral("系统正在抽取试题，请等待....."); }
    static QString readyText() { return QStringLiteral("试题抽取完毕，系统正在初始化，请稍候"); }

private:
    Result checkTicket(const QString& typed);
    Result checkCode(const QString& code);
    // Redo or redraw; false when a data file made the login give up.
    bool ApplyTeacherCode(const QString& code);
    Result failDataFile();

    state::GerneralModule& m_module;
    platform::RandomSource& m_random;
    State m_state = State::Ticket;
    bool m_confirmed = false;
    int m_ticks = 0;
    QString m_candidateName;
    QString m_typedTicket;
    std::function<void()> m_confirmedHandler;
};

}  // namespace onmachine
