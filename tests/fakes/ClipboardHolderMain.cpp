// Another program on the X display, for the copy-guard tests.
//
//   clipboard_holder hold TEXT  takes the clipboard and the selection with TEXT and
//                               keeps them as a clipboard manager keeps a copied
//                               text: one left without owner is taken back. Prints
//                               "ready"; a line "check" makes it look at once and
//                               answer "checked"; the end of its input ends it.
//   clipboard_holder read       prints what a paste here would get: "clipboard " and
//                               "selection " lines, each text percent-encoded UTF-8;
//                               fails when an owner did not answer in time.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Keeper {
public:
    explicit Keeper(QString text) : m_text(std::move(text))
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection)
            return;
        const char name[] = "CLIPBOARD";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        m_clipboardAtom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool onX11() const { return m_connection && m_clipboardAtom != XCB_ATOM_NONE; }

    // Takes back every mode left without owner; Qt's idea of the server time
    // may lag behind the change, so a refused take is tried again after the
    // pending events.
    bool keep()
    {
        if (m_keeping)
            return true;
        m_keeping = true;
        const bool kept = takeBackUnowned();
        m_keeping = false;
        return kept;
    }

private:
    bool takeBackUnowned()
    {
        const QDeadlineTimer deadline(3000);
        for (;;) {
            bool all = true;
            for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
                if (owner(mode) == XCB_WINDOW_NONE) {
                    QGuiApplication::clipboard()->setText(m_text, mode);
                    all = all && owner(mode) != XCB_WINDOW_NONE;
                }
            }
            if (all)
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    xcb_window_t owner(QClipboard::Mode mode) const
    {
        const xcb_atom_t atom =
            mode == QClipboard::Clipboard ? m_clipboardAtom : xcb_atom_t(XCB_ATOM_PRIMARY);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom), nullptr),
            &std::free);
        return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    }

    QString m_text;
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_clipboardAtom = XCB_ATOM_NONE;
    bool m_keeping = false;
};

int hold(QGuiApplication& app, const QString& text)
{
    Keeper keeper(text);
    if (!keeper.onX11()) {
        say("no X11 display");
        return 2;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Selection);
    if (!keeper.keep())
        return 3;
    QObject::connect(clipboard, &QClipboard::changed, &app, [&keeper] { keeper.keep(); });

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            if (pending.left(end) == "check")
                say(keeper.keep() ? "checked" : "lost");
        }
    });
    say("ready");
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("hold"))
        return hold(app, args.at(2));
    if (args.size() == 2 && args.at(1) == QLatin1String("read")) {
        // Qt reads nothing from an owner that stays silent for 5 s; no answer
        // is no empty clipboard.
        QElapsedTimer took;
        took.start();
        QClipboard* clipboard = QGuiApplication::clipboard();
        say("clipboard " + clipboard->text(QClipboard::Clipboard).toUtf8().toPercentEncoding());
        say("selection " + clipboard->text(QClipboard::Selection).toUtf8().toPercentEncoding());
        return took.elapsed() < 4500 ? 0 : 4;
    }
    std::fputs("usage: clipboard_holder hold TEXT | read\n", stderr);
    return 1;
}
