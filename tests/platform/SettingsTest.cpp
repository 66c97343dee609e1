/*
 * Checks a settings store against real ini files in temporary folders. One test has two store
 * objects share a path, then rewrites the file directly, and expects every read to reflect what is
 * on disk at that moment. The other runs a table of failures: each row first saves a good file in
 * the parent, then breaks its surroundings and saves again in a child. The child answers with one
 * string, which the parent takes apart and compares with the expected reason and the old contents.
 */
#include "platform/UserSettings.h"

#include "fakes/ChildProcess.h"
#include "fakes/QtPrinters.h"
#include "platform/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

TEST(UserSettings, RoundTripsAndSeesWritesOfAnotherProgram)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Vizur/Vizur.ini"));
    platform::UserSettings tarvo(path);
    const platform::UserSettings quillex(path);

    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("0"));
    tarvo.saveSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("T23"));
    // This store was constructed before the save, so getting T23 rules out a copy of the values
    // taken at construction.
    EXPECT_EQ(quillex.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("T23"));

    // Another process rewrites the file behind Qt's back.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_TRUE(before.contains("[Startup]"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Startup]\nOperTopicID=T7\nTestOperTopicID=1234567890123456-8\n");
    f.close();
    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("T7"));
    // This key was not in the file before the rewrite, and its value must come back as text,
    // hyphen included.
    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("TestOperTopicID"), QStringLiteral("0")),
              QStringLiteral("1234567890123456-8"));
}

// A save that fails says why, as every other failed write does: the path and
// the reason the system gave, and the file keeps what it held. The disks are
// mounted in a child process of their own; rows the machine cannot stage
// are named in a skip.
TEST(UserSettings, AFailedSaveSaysWhy)
{
    using platform::Reason;
    const auto makeFile = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const struct {
        const char* name;
        // Stages the failure in the child, for a settings file in `folder`; false when it cannot.
        std::function<bool(const QString& folder)> stage;
        Reason reason;
        // False for rows whose staging removes the old file or mounts another disk over it, since
        // there is then nothing to compare.
        bool oldFileStays;
    } rows[] = {
        {"a file where its folder should be",
         [&](const QString& folder) { return QDir(folder).removeRecursively() && makeFile(folder, "x"); },
         Reason::NotAFolder, false},
        {"a folder where the file should be",
         [](const QString& folder) {
             // The parent's first save left a regular file here, so it has to be removed before a
             // folder can take its name.
             const QString file = folder + QStringLiteral("/Vizur.ini");
             return QFile::remove(file) && QDir().mkpath(file);
         },
         Reason::IsAFolder, false},
        {"a disk mounted read-only",
         [](const QString& folder) { return fakes::enterOwnMounts() && fakes::mountReadOnly(folder); },
         Reason::ReadOnlyDisk, true},
        {"a full disk",
         [&](const QString& folder) {
             if (!fakes::enterOwnMounts() || !fakes::mountSmallDisk(folder, 64 * 1024))
                 return false;
             QFile filler(folder + QStringLiteral("/filler"));
             if (!filler.open(QIODevice::WriteOnly))
                 return false;
             const QByteArray block(4096, 'f');
             // QFile buffers writes, so a full disk may only show at the flush. Flushing each
             // block makes the loop stop once no more fits, and that stop is the state wanted.
             while (filler.write(block) == block.size() && filler.flush()) {
             }
             return true;
         },
         Reason::DiskFull, false},
        {"a folder the user may not write",
         [](const QString& folder) {
             // The folder and the test's own above it may be read by every user.
             for (const QString& f : {folder, QFileInfo(folder).absolutePath()})
                 ::chmod(QFile::encodeName(f).constData(), 0755);
             // The modes are changed first, while the process still owns the folders. 0755 lets
             // other users enter but not write, and the access check turns a folder that still
             // cannot be reached into an unstaged row instead of a wrong reason.
             return fakes::becomeUnprivileged() && ::access(QFile::encodeName(folder).constData(), X_OK) == 0;
         },
         Reason::NoWritePermission, true},
    };
    QStringList notStaged;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("Vizur"));
        const QString path = folder + QStringLiteral("/Vizur.ini");
        ASSERT_TRUE(
            platform::UserSettings(path)
                .saveSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("T7"))
                .ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString held = QString::fromUtf8(file.readAll());
        file.close();
        ASSERT_TRUE(held.contains(QStringLiteral("OperTopicID=T7")));
        // Mounts and dropped privileges must not leak into the parent or later rows, so staging
        // and the failing save both happen in the child.
        const auto outcome = fakes::inChildProcess([&]() -> QString {
            if (!row.stage(folder))
                return QStringLiteral("not staged");
            platform::UserSettings store(path);
            const platform::Status saved = store.saveSetting(
                QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("T23"));
            if (saved.ok())
                return QStringLiteral("saved");
            QFile after(path);
            const QByteArray kept = after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray();
            // The message comes first and the file's bytes follow the first line break, so the
            // message itself must fit on one line.
            return saved.error().message + u'\n' + QString::fromUtf8(kept);
        });
        ASSERT_TRUE(outcome.has_value());
        if (*outcome == u"not staged") {
            notStaged << QString::fromUtf8(row.name);
            continue;
        }
        const qsizetype end = outcome->indexOf(u'\n');
        // An unexpected success returns "saved", which has no line break: indexOf gives -1 and the
        // test stops here, printing that word.
        ASSERT_GT(end, 0) << outcome->toStdString();
        EXPECT_EQ(outcome->left(end), QStringLiteral("无法写入 ") + platform::withReason(path, row.reason));
        // Where the old file is still in its place, it holds what it held.
        if (row.oldFileStays) {
            EXPECT_EQ(outcome->mid(end + 1), held);
        }
    }
    if (!notStaged.isEmpty()) {
        // Skipping only after the loop lets every row that could be staged be checked first.
        GTEST_SKIP() << "not staged on this machine: " << notStaged.join(QStringLiteral(", ")).toStdString();
    }
}
