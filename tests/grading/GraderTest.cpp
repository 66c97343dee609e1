/*
 * Runs whole grading calls on real folders and checks two things: the return value and what the
 * log holds afterwards. A test writes the key and the answers, calls the grader, then compares
 * Gradix.Log byte for byte. A candidate that is missing is an ordinary result, with 1 returned and
 * a line in the log. A key or candidate that cannot be read, or a log that cannot be written,
 * gives 0, and an earlier log must then survive unchanged.
 */
#include "LogCases.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace gradingtest;
using grading::Grader;
using grading::gradeAnswerFolder;

namespace {

// The second item has one empty alternative, yet a missing b.c is still logged as missing: a blank
// alternative does not pass without its file.
const Lines twoItems = join({item("CK|a.c|ok|bad", {{"int a=1;"}}), item("CK|b.c|ok|bad", {{}})});

// Takes std::string and so cannot pass a null pointer; tests for null arguments call
// gradeAnswerFolder directly.
int grade(Grader grader, const std::string& folder, const std::string& key)
{
    return gradeAnswerFolder(grader, folder.c_str(), key.c_str());
}

}  // namespace

TEST(Grader, AnswerFolderWithOrWithoutTrailingSeparator)
{
    for (const char* ending : {"/", "\\", ""}) {
        SCOPED_TRACE(ending);
        // A fresh folder for each ending, so that a log left by an earlier pass cannot stand in
        // for one written to the wrong place.
        GradingFolder folder;
        folder.writeKey(crlf(twoItems));
        folder.writeAnswer("a.c", "int a = 1;");
        ASSERT_EQ(grade(Grader::C2, folder.answerFolder().string() + ending, folder.keyPath()), 1);
        EXPECT_EQ(folder.log(), crlf({"ok", "b.c" + missing}));
    }
}

TEST(Grader, SecondCallReplacesTheLog)
{
    GradingFolder folder;
    folder.writeKey(crlf(twoItems));
    folder.writeAnswer("a.c", "int a = 1;");
    ASSERT_EQ(grade(Grader::C2, folder.answerArgument(), folder.keyPath()), 1);
    folder.writeKey(crlf(item("CK|a.c|second|bad", {{}})));
    ASSERT_EQ(grade(Grader::C2, folder.answerArgument(), folder.keyPath()), 1);
    EXPECT_EQ(folder.log(), crlf({"second"}));
    // Only the log is written: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.answerFolder()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(Grader, FailuresReturnZeroAndKeepTheEarlierLog)
{
    const std::string earlier = "earlier\r\n";
    GradingFolder folder;
    folder.writeAnswer("a.c", "int a = 1;");
    folder.writeAnswer("Gradix.Log", earlier);
    folder.writeKey(crlf(twoItems));

    SCOPED_TRACE("key cannot be read");
    EXPECT_EQ(grade(Grader::C2, folder.answerArgument(), (folder.root() / "none.txt").string()), 0);
    // A folder given as the key fails like a key that does not exist.
    EXPECT_EQ(grade(Grader::C2, folder.answerArgument(), folder.root().string()), 0);
    EXPECT_EQ(folder.log(), earlier);

    // These traces share one scope and pile up, so a failure here also prints the heading above;
    // the newest one names the step.
    SCOPED_TRACE("candidate exists but cannot be read");
    // /proc/self/mem is a regular file whose first page cannot be read.
    std::string up;
    // One "../" per folder name climbs from the answer folder to the root: for /tmp/x/answer that
    // is three, and the key's "../../../proc/self/mem" reaches /proc/self/mem. relative_path()
    // leaves out the leading "/", which needs no step.
    for (const auto& part : folder.answerFolder().relative_path()) {
        (void)part;
        up += "../";
    }
    // The readable a.c comes first, so the unchanged log also shows that no partial result is
    // written when a later item fails.
    folder.writeKey(crlf(join({item("CK|a.c|ok|bad", {{}}), item("CK|" + up + "proc/self/mem|ok|bad", {{"x"}})})));
    for (Grader grader : {Grader::Vb, Grader::C2, Grader::C3, Grader::Vf})
        EXPECT_EQ(grade(grader, folder.answerArgument(), folder.keyPath()), 0);
    EXPECT_EQ(folder.log(), earlier);

    SCOPED_TRACE("VF_Gradix does not read the file for a blank alternative");
    folder.writeKey(crlf(item("CK|" + up + "proc/self/mem|ok|bad", {{" ", "\t"}})));
    EXPECT_EQ(grade(Grader::Vf, folder.answerArgument(), folder.keyPath()), 1);
    EXPECT_EQ(folder.log(), crlf({"ok"}));
    // The call above succeeded and replaced the log, so the earlier text is put back for the
    // checks that follow.
    folder.writeAnswer("Gradix.Log", earlier);

    SCOPED_TRACE("no folder named");
    EXPECT_EQ(gradeAnswerFolder(Grader::C2, "", folder.keyPath().c_str()), 0);
    EXPECT_EQ(gradeAnswerFolder(Grader::C2, nullptr, folder.keyPath().c_str()), 0);
    EXPECT_EQ(gradeAnswerFolder(Grader::C2, folder.answerArgument().c_str(), nullptr), 0);
    EXPECT_EQ(folder.log(), earlier);
}

TEST(Grader, LogThatCannotBeWrittenReturnsZero)
{
    GradingFolder folder;
    // Writing "keep" makes Gradix.Log a folder that is not empty, so no file can take its place.
    // The missing a.c would only give a log line; the 0 comes from writing the log. The single
    // entry counted below is this folder, which leaves no room for a temporary file.
    folder.writeAnswer("Gradix.Log/keep", "x");
    folder.writeKey(crlf(item("CK|a.c|ok|bad", {{}})));
    EXPECT_EQ(grade(Grader::C3, folder.answerArgument(), folder.keyPath()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.logPath()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.answerFolder()),
                            std::filesystem::directory_iterator()),
              1);
    // A missing answer folder cannot take a log either.
    EXPECT_EQ(grade(Grader::C3, (folder.root() / "none/").string(), folder.keyPath()), 0);
}

namespace {

// Grades on another thread; should the call block on a FIFO, a writer is
// opened and closed to let it go, and the test fails instead of hanging.
int gradeWithin(Grader grader, const std::string& folder, const std::string& key, const std::string& fifo)
{
    auto call = std::async(std::launch::async, [=] { return grade(grader, folder, key); });
    if (call.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the call blocked on " << fifo;
        // With O_NONBLOCK this open fails at once if nobody is reading the FIFO, so the test
        // thread cannot block here itself. If it succeeds, the waiting reader's open returns, and
        // the close gives it the end of the file.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // The call has to finish in any case: the destructor of a future from std::async waits for its
    // thread as well.
    return call.get();
}

}  // namespace

// Only a regular file is read: a FIFO, a device or a link to one stands for a
// missing file, and nothing waits for a writer or reads without end.
TEST(Grader, KeyAndCandidateMustBeRegularFiles)
{
    const std::string earlier = "earlier\r\n";
    GradingFolder folder;
    const std::string fifo = (folder.root() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    folder.writeAnswer("Gradix.Log", earlier);

    SCOPED_TRACE("key");
    const std::filesystem::path zeroKey = folder.root() / "zero.txt";
    std::filesystem::create_symlink("/dev/zero", zeroKey);
    for (const std::string& key : {fifo, zeroKey.string(), std::string("/dev/null")}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(gradeWithin(Grader::C2, folder.answerArgument(), key, fifo), 0);
    }
    EXPECT_EQ(folder.log(), earlier);

    SCOPED_TRACE("candidate");
    std::filesystem::create_symlink(fifo, folder.answerFolder() / "f.c");
    std::filesystem::create_symlink("/dev/zero", folder.answerFolder() / "z.c");
    // The FIFO is reached both through a link and by its own path. Each of the three counts as
    // missing and the call still returns 1, unlike /proc/self/mem above, which is a regular file
    // that fails on reading and gives 0.
    folder.writeKey(crlf(join({item("CK|f.c|ok|bad", {{"int"}}), item("CK|z.c|ok|bad", {{}}),
                               item("CK|../fifo|ok|bad", {{}})})));
    for (Grader grader : {Grader::Vb, Grader::C2, Grader::C3, Grader::Vf}) {
        ASSERT_EQ(gradeWithin(grader, folder.answerArgument(), folder.keyPath(), fifo), 1);
        EXPECT_EQ(folder.log(), crlf({"f.c" + missing, "z.c" + missing, "../fifo" + missing}));
    }
}

// Nested items share one check line, so the log repeats its text once per
// item: a log beyond any real key's is not written.
TEST(Grader, LogManyTimesTheKeyIsNotWritten)
{
    const std::string earlier = "earlier\r\n";
    GradingFolder folder;
    folder.writeAnswer("a.c", "int a=1;");
    folder.writeAnswer("Gradix.Log", earlier);
    // With no alternative each of the 100 items fails and logs the check line's error text, so a
    // key of little more than 1 MiB asks for a log of about 100 MiB.
    const Lines nested = [] {
        Lines key(100, "#B");
        key.push_back("CK|a.c|ok|" + std::string(1 << 20, 'e'));
        key.insert(key.end(), 100, "#E");
        return key;
    }();
    folder.writeKey(crlf(nested));
    EXPECT_EQ(grade(Grader::C2, folder.answerArgument(), folder.keyPath()), 0);
    EXPECT_EQ(folder.log(), earlier);

    // The same nesting with a short text grades every item.
    Lines shortText = nested;
    // The 100 "#B" lines fill indexes 0 to 99, so index 100 is the check line.
    shortText[100] = "CK|a.c|ok|bad";
    folder.writeKey(crlf(shortText));
    ASSERT_EQ(grade(Grader::C2, folder.answerArgument(), folder.keyPath()), 1);
    EXPECT_EQ(folder.log(), crlf(Lines(100, failed + "bad")));
}
