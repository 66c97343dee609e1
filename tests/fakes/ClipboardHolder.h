#pragma once

// Another program that holds the clipboard and the selection on the X display
// this test runs on (ClipboardHolderMain.cpp), and a paste from a third one.
// Every wait runs this process's event loop: the holder and the reader ask
// this process for what it owns, and it must answer.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#ifndef CLIPBOARD_HOLDER_PATH
#error "CLIPBOARD_HOLDER_PATH names the clipboard_holder executable"
#endif

namespace fakes {

class ClipboardHolder {
public:
    struct Paste {
        QString clipboard;
        QString selection;
        // False when the reader failed, or gave up waiting for an owner's answer.
        bool answered = false;
    };

    // Only a real X server shares a clipboard between programs.
    static bool available() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Starts the holder with `text` and waits until this process sees it.
    explicit ClipboardHolder(const QString& text)
    {
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
        m_process.start(QStringLiteral(CLIPBOARD_HOLDER_PATH), {QStringLiteral("hold"), text});
        m_ready = replyIs("ready");
        // The holder's changes must have come through this process's event
        // queue too: they tell Qt here a server time later than the holder's.
        const auto seen = [&] {
            for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
                const bool heard =
                    std::any_of(changed.cbegin(), changed.cend(), [mode](const QList<QVariant>& args) {
                        return args.value(0).value<QClipboard::Mode>() == mode;
                    });
                if (!heard || QGuiApplication::clipboard()->text(mode) != text)
                    return false;
            }
            return true;
        };
        const QDeadlineTimer deadline(5000);
        while (m_ready && !seen() && !deadline.hasExpired())
            QTest::qWait(5);
        m_ready = m_ready && seen();
    }

    ~ClipboardHolder()
    {
        m_process.closeWriteChannel();
        if (!finishes(m_process, 3000))
            end(m_process);
    }

    bool ready() const { return m_ready; }

    // Lets the holder see what became of its text and take back what was left
    // without owner, as it would in its own time.
    bool settle()
    {
        m_process.write("check\n");
        return replyIs("checked");
    }

    // What a third program pastes now.
    static Paste pasteElsewhere()
    {
        QProcess reader;
        reader.start(QStringLiteral(CLIPBOARD_HOLDER_PATH), {QStringLiteral("read")});
        Paste paste;
        if (!finishes(reader, 15000)) {
            end(reader);
            return paste;
        }
        paste.answered = reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
        const QList<QByteArray> lines = reader.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const qsizetype space = line.indexOf(' ');
            const QString value = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(space + 1)));
            if (line.startsWith("clipboard "))
                paste.clipboard = value;
            else if (line.startsWith("selection "))
                paste.selection = value;
        }
        return paste;
    }

private:
    static bool finishes(QProcess& process, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(5);
        return process.state() == QProcess::NotRunning;
    }
    static void end(QProcess& process)
    {
        process.terminate();
        if (!finishes(process, 3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    bool replyIs(const QByteArray& expected)
    {
        const QDeadlineTimer deadline(10000);
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            QTest::qWait(5);
        return m_process.canReadLine() && m_process.readLine().trimmed() == expected;
    }

    QProcess m_process;
    bool m_ready = false;
};

}  // namespace fakes
