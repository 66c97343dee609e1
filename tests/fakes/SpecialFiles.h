#pragma once

// What may stand in a program folder where a reader expects a small regular
// file: a named pipe nobody writes to, a link to a device without end, and a
// regular file just above the reader's cap. Each must read as a missing or
// damaged file, at once.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fakes {

enum class SpecialFile { NamedPipe, EndlessDevice, Oversized };

struct SpecialFileCase {
    const char* name;
    SpecialFile kind;
};

inline const std::vector<SpecialFileCase>& specialFileCases()
{
    static const std::vector<SpecialFileCase> cases{
        {"named pipe", SpecialFile::NamedPipe},
        {"link to /dev/zero", SpecialFile::EndlessDevice},
        {"one byte above the cap", SpecialFile::Oversized},
    };
    return cases;
}

// Puts the special file at path (its folder is made). An oversized file holds
// content, a file the reader would take, stretched with zero bytes (sparse,
// so made at once whatever the cap) to cap + 1 bytes.
inline void makeSpecialFile(const QString& path, SpecialFile kind, qint64 cap, const QByteArray& content = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const QByteArray local = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::NamedPipe:
        ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
        break;
    case SpecialFile::EndlessDevice:
        ASSERT_EQ(::symlink("/dev/zero", local.constData()), 0);
        break;
    case SpecialFile::Oversized: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
        ASSERT_TRUE(f.resize(cap + 1));
        break;
    }
    }
}

// While alive, watches the named pipe at a path (anything else is left
// alone): a reader that blocks on it for more than
// five seconds is let go (the pipe gets a writer that closes at once, so the
// reader sees an empty file) and blocked() turns true. A reader that opened
// the pipe as it should never waits, so the watch never fires.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            struct stat info {};
            if (::lstat(m_path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
                return;
            while (!m_done) {
                // Opening for writing without blocking succeeds only while a reader waits.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_blocked = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PipeWatch()
    {
        m_done = true;
        m_thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool blocked() const { return m_blocked; }

private:
    QByteArray m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_blocked{false};
    std::thread m_thread;
};

// Runs read with the special file of that kind at path, and fails the test
// when read blocked on it.
template <typename F>
void readSpecialFile(const QString& path, SpecialFile kind, qint64 cap, const QByteArray& content, F&& read)
{
    makeSpecialFile(path, kind, cap, content);
    PipeWatch watch(path);
    read();
    EXPECT_FALSE(watch.blocked()) << "the reader waited on a named pipe";
}

}  // namespace fakes
