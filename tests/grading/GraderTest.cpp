#include "LogCases.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace gradingtest;
using grading::Grader;
using grading::gradeAnswerFolder;

namespace {

const Lines twoItems = join({item("CK|a.c|ok|bad", {{"int a=1;"}}), item("CK|b.c|ok|bad", {{}})});

int grade(Grader grader, const std::string& folder, const std::string& key)
{
    return gradeAnswerFolder(grader, folder.c_str(), key.c_str());
}

}  // namespace

TEST(Grader, AnswerFolderWithOrWithoutTrailingSeparator)
{
    for (const char* ending : {"/", "\\", ""}) {
        SCOPED_TRACE(ending);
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
    EXPECT_EQ(grade(Grader::C2, folder.answerArgument(), folder.root().string()), 0);
    EXPECT_EQ(folder.log(), earlier);

    SCOPED_TRACE("candidate exists but cannot be read");
    // /proc/self/mem is a regular file whose first page cannot be read.
    std::string up;
    for (const auto& part : folder.answerFolder().relative_path()) {
        (void)part;
        up += "../";
    }
    folder.writeKey(crlf(join({item("CK|a.c|ok|bad", {{}}), item("CK|" + up + "proc/self/mem|ok|bad", {{"x"}})})));
    for (Grader grader : {Grader::Vb, Grader::C2, Grader::C3, Grader::Vf})
        EXPECT_EQ(grade(grader, folder.answerArgument(), folder.keyPath()), 0);
    EXPECT_EQ(folder.log(), earlier);

    SCOPED_TRACE("VF_Gradix does not read the file for a blank alternative");
    folder.writeKey(crlf(item("CK|" + up + "proc/self/mem|ok|bad", {{" ", "\t"}})));
    EXPECT_EQ(grade(Grader::Vf, folder.answerArgument(), folder.keyPath()), 1);
    EXPECT_EQ(folder.log(), crlf({"ok"}));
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
