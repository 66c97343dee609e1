#include "onmachine/TestModule.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using onmachine::FolderRole;
using onmachine::TestModule;

namespace {

void writeFile(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

bool exists(const QString& path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// The file system with chosen operations failing.
class FailingFs : public onmachine::ExamFolderFs {
public:
    std::set<QString> failRemoveFile, failAttributes, failRemoveTree;

    bool setNormalAttributes(const QString& path) override
    {
        return !failAttributes.count(QFileInfo(path).fileName()) && ExamFolderFs::setNormalAttributes(path);
    }
    bool removeFile(const QString& path) override
    {
        return !failRemoveFile.count(QFileInfo(path).fileName()) && ExamFolderFs::removeFile(path);
    }
    bool removeFolderTree(const QString& folder) override
    {
        return !failRemoveTree.count(QFileInfo(folder).fileName()) && ExamFolderFs::removeFolderTree(folder);
    }
};

class TestModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QString path(const QString& relative) const { return m_tmp.filePath(relative); }

    // A candidate folder after some work: question files, a build subfolder,
    // a subfolder ending in "1", and links to a folder and a file outside.
    QString makeTree(const QString& name)
    {
        const QString dir = path(QStringLiteral("HOLVA/") + name);
        writeFile(dir + QStringLiteral("/blank1.c"));
        writeFile(dir + QStringLiteral("/modi1.c"));
        writeFile(dir + QStringLiteral("/prog1.c"));
        QFile::setPermissions(dir + QStringLiteral("/prog1.c"), QFileDevice::ReadOwner);
        writeFile(dir + QStringLiteral("/Debug/prog1.obj"));
        writeFile(dir + QStringLiteral("/Debug/deep/prog1.pch"));
        writeFile(dir + QStringLiteral("/part1/notes.txt"));
        writeFile(path(QStringLiteral("outside/precious.txt")), "precious");
        EXPECT_TRUE(QFile::link(path(QStringLiteral("outside")), dir + QStringLiteral("/outlink")));
        EXPECT_TRUE(QFile::link(path(QStringLiteral("outside/precious.txt")), dir + QStringLiteral("/filelink")));
        return dir;
    }

    // Runs ClearExamFolder; true when the program was ended.
    bool clear(const QString& folder, int mode, FolderRole role = FolderRole::Other,
               onmachine::ExamFolderFs* fs = nullptr)
    {
        TestModule module(m_dialogs, [mode] { return mode; }, fs);
        fakes::EndProgramGuard guard;
        try {
            module.ClearExamFolder(folder, role);
        } catch (const platform::ProgramEnded&) {
            return true;
        }
        return false;
    }

    void expectOutsideUntouched()
    {
        QFile f(path(QStringLiteral("outside/precious.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("precious"));
    }

    QTemporaryDir m_tmp;
    fakes::FakeDialogs m_dialogs;
};

}  // namespace

TEST_F(TestModuleTest, TreesByModeNameAndRole)
{
    struct Case {
        const char* name;
        int mode;
        FolderRole role;
        bool folderStays;
        bool filesStay;  // files of the folder itself and of part1
    };
    const Case cases[] = {
        {"00000000", 0, FolderRole::CandidateFolder, true, false},
        {"36012341", 0, FolderRole::CandidateFolder, true, false},
        {"36012347", 0, FolderRole::CandidateFolder, false, false},
        {"00000000", 3, FolderRole::CandidateFolder, true, true},
        {"36012347", 3, FolderRole::CandidateFolder, true, true},
        {"Temp", 0, FolderRole::Other, false, false},
        {"Temp", 3, FolderRole::Other, false, true},
        {"答案", 3, FolderRole::Other, false, true},
        {"36012347", 3, FolderRole::Other, false, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2 role %3").arg(QString::fromUtf8(c.name)).arg(c.mode).arg(int(c.role)).toStdString());
        const QString dir = makeTree(QStringLiteral("%1/%2").arg(run++).arg(QString::fromUtf8(c.name)));
        for (const QString& given : {dir, dir + u'/'}) {
            if (!exists(dir))
                break;
            EXPECT_FALSE(clear(given, c.mode, c.role));
        }
        EXPECT_TRUE(m_dialogs.messages.empty());
        expectOutsideUntouched();
        EXPECT_EQ(exists(dir), c.folderStays);
        EXPECT_FALSE(exists(dir + QStringLiteral("/Debug")));
        if (!c.folderStays)
            continue;
        for (const char* file : {"blank1.c", "modi1.c", "prog1.c", "outlink", "filelink", "part1/notes.txt"})
            EXPECT_EQ(exists(dir + u'/' + QString::fromUtf8(file)), c.filesStay) << file;
        EXPECT_TRUE(exists(dir + QStringLiteral("/part1")));
        if (c.filesStay) {
            EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/outlink")).isSymLink());
        }
    }
}

TEST_F(TestModuleTest, SubfolderLinkIsNeverEntered)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    // A link whose name ends in "0" looks like a folder that would stay: it is removed as a link.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), dir + QStringLiteral("/Debug/link0")));
    EXPECT_FALSE(clear(dir, 0));
    expectOutsideUntouched();
    EXPECT_TRUE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    == QStringList{QStringLiteral("part1")});
}

TEST_F(TestModuleTest, FileThatCannotBeDeletedEndsTheProgram)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    FailingFs fs;
    fs.failRemoveFile = {QStringLiteral("modi1.c")};
    EXPECT_TRUE(clear(dir, 0, FolderRole::CandidateFolder, &fs));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("请先关闭考试所有文件"));
    EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(exists(dir + QStringLiteral("/modi1.c")));
    expectOutsideUntouched();
}

TEST_F(TestModuleTest, WhichLaterFailuresAreReported)
{
    struct Case {
        const char* what;
        int mode;
        std::set<QString> attributes, trees;
        bool reported;
    };
    const Case cases[] = {
        // Before any deletion in a folder, failures pass silently.
        {"attributes of an empty folder", 0, {QStringLiteral("empty")}, {}, false},
        {"removal of an empty folder", 0, {}, {QStringLiteral("empty")}, false},
        // After a deletion in the folder, they are the candidate's open files.
        {"attributes of a folder with files", 0, {QStringLiteral("Debug")}, {}, true},
        {"removal of a folder with files", 0, {}, {QStringLiteral("Debug")}, true},
        {"removal in mode 3", 3, {}, {QStringLiteral("Debug")}, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = makeTree(QStringLiteral("%1/00000000").arg(run++));
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/empty")));
        FailingFs fs;
        fs.failAttributes = c.attributes;
        fs.failRemoveTree = c.trees;
        m_dialogs.messages.clear();
        EXPECT_EQ(clear(dir, c.mode, FolderRole::CandidateFolder, &fs), c.reported);
        EXPECT_EQ(m_dialogs.messages.size(), c.reported ? 1u : 0u);
        expectOutsideUntouched();
    }

    // The first file's attributes failing passes; the file is still deleted.
    const QString dir = makeTree(QStringLiteral("last/00000000"));
    FailingFs fs;
    fs.failAttributes = {QStringLiteral("blank1.c"), QStringLiteral("modi1.c"), QStringLiteral("prog1.c"),
                         QStringLiteral("outlink"), QStringLiteral("filelink")};
    m_dialogs.messages.clear();
    EXPECT_TRUE(clear(dir, 0, FolderRole::CandidateFolder, &fs));
    EXPECT_EQ(m_dialogs.messages.size(), 1u);  // the second file's failure is after a deletion
}
