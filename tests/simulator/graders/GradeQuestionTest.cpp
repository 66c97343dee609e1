/*
 * Runs the graders over small scripts in a temporary folder and checks the log they leave, the
 * fields kept in GraderState and, after a failure, the reported kind, cause and line. A
 * GradingFolder holds the candidate's files, the script and gradix.log; folder.grade removes an
 * old log before grading, while GradeCC, GradeVF or GradeXX called directly append to what is
 * there. Many tests repeat for the codes in allCodes, because CC and CA read a line number after
 * the message and the other graders take that text as part of the message.
 */
#include "LogCases.h"

#include <sys/stat.h>

#include <algorithm>

using namespace gradertest;
using simulator::GradeFailure;
using simulator::GraderState;

namespace {

// A check under this header logs 5 when it passes and "bad" in quotes when it fails, so the log
// tells the outcome.
const std::string header = "Symbol|a.c|5|bad";

}  // namespace

TEST(GradeQuestion, BadScriptStopsAtItsLine)
{
    using F = simulator::ScriptFault;
    // One faulty header with the graders that refuse it; a grader not listed in codes must run the
    // whole script.
    struct Case {
        std::string name;
        std::string badLine;
        std::vector<std::string> codes;  // the graders that refuse it
        F fault;
        std::string reason;  // as the developer tools print it
    };
    // The score is a signed 16-bit number, so 32768 and -32769 lie just outside its range. The
    // rows on the line number concern CC and CA alone, since elsewhere "m|x" is simply the
    // message. With a third bar, the line number field reads "1|2", which is no whole number.
    const std::vector<Case> cases = {
        {"no bar after the file", "Symbol|a.c", allCodes, F::NoBarAfterFileName, "after the file name"},
        {"no bar after the score", "Symbol|a.c|5", allCodes, F::NoBarAfterScore, "after the score"},
        {"score no number", "Symbol|a.c|x5|m", allCodes, F::ScoreNotWhole, "score"},
        {"score empty", "Symbol|a.c||m", allCodes, F::ScoreNotWhole, "score"},
        {"score beyond 16 bits", "Symbol|a.c|32768|m", allCodes, F::ScoreNotWhole, "score"},
        {"score below 16 bits", "Symbol|a.c|-32769|m", allCodes, F::ScoreNotWhole, "score"},
        {"score with a blank inside", "Symbol|a.c|1 2|m", allCodes, F::ScoreNotWhole, "score"},
        {"score with a tab", "Symbol|a.c|\t5|m", allCodes, F::ScoreNotWhole, "score"},
        {"line number no number", "Symbol|a.c|5|m|x", {"CC", "CA"}, F::LineNumberNotWhole, "line number"},
        {"line number empty", "Symbol|a.c|5|m|", {"CC", "CA"}, F::LineNumberNotWhole, "line number"},
        {"line number beyond 16 bits",
         "Symbol|a.c|5|m|40000",
         {"CC", "CA"},
         F::LineNumberNotWhole,
         "line number"},
        {"a third bar", "Symbol|a.c|5|m|1|2", {"CC", "CA"}, F::LineNumberNotWhole, "line number"},
    };
    for (const auto& c : cases) {
        for (const auto& code : allCodes) {
            SCOPED_TRACE(c.name + " / " + code);
            GradingFolder folder;
            folder.writeAnswer("a.c", "x");
            folder.writeScript(
                join({check(header, {}), {c.badLine, "#FAS", "#FAC", "#C"}, check(header, {})}));
            // GradeLogWritten in this state is -1 once a call has logged something and 0 if it has
            // logged nothing.
            GraderState state;
            const auto result = folder.grade(code, state);
            const bool refused = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            // What was logged before the bad line stays.
            EXPECT_EQ(state.GradeLogWritten, -1);
            if (refused) {
                EXPECT_EQ(result.failure, GradeFailure::BadScript);
                EXPECT_EQ(result.line, 5);
                EXPECT_EQ(result.fault, c.fault);
                EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
                // Just the first check is in the log: the script stops at the bad line, and the
                // third check is not reached.
                EXPECT_EQ(folder.log(), crlf({"5"}));
                EXPECT_EQ(state.GradeFileName, "a.c");
                // Still the message of the first header; the "m" of a refused header must not have
                // been stored.
                EXPECT_EQ(state.GradeMessage, "bad");
            } else {
                EXPECT_TRUE(result.ok());
                EXPECT_EQ(folder.log(), crlf({"5", "5", "5"}));
            }
        }
    }
}

TEST(GradeQuestion, HundredPatternsButNotMore)
{
    // The limit itself and one more. Each pattern is also put into the answer, so with 100 the
    // check passes and logs its score.
    for (const int count : {100, 101}) {
        for (const auto& code : allCodes) {
            SCOPED_TRACE(std::to_string(count) + " / " + code);
            GradingFolder folder;
            std::string text;
            Lines script = {header, "#FAS"};
            for (int i = 0; i < count; ++i) {
                script.push_back("p" + std::to_string(i));
                text += "p" + std::to_string(i) + ";";
            }
            script.insert(script.end(), {"#FAC", "#C"});
            folder.writeAnswer("a.c", text);
            folder.writeScript(script);
            GraderState state;
            const auto result = folder.grade(code, state);
            if (count == 100) {
                EXPECT_TRUE(result.ok());
                EXPECT_EQ(folder.log(), "5\r\n");
            } else {
                EXPECT_EQ(result.failure, GradeFailure::BadScript);
                EXPECT_EQ(result.fault, simulator::ScriptFault::TooManyPatterns);
                EXPECT_EQ(result.line, 103);
                EXPECT_EQ(folder.log(), std::nullopt);
                EXPECT_EQ(state.GradeLogWritten, 0);
            }
        }
    }
}

TEST(GradeQuestion, ScriptLineEnds)
{
    // CR LF, a lone CR or a lone LF end a script line; the last needs none.
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        GradingFolder folder;
        folder.writeAnswer("a.c", "int a;");
        // The last line, #C, is written without an end. If it were dropped, no score would reach
        // the log.
        folder.writeScriptBytes(header + end + "#FAS" + end + "int a" + end + "#FAC" + end + "#C");
        GraderState state;
        ASSERT_TRUE(folder.grade("CC", state).ok());
        EXPECT_EQ(folder.log(), "5\r\n");
    }
}

TEST(GradeQuestion, BytesOutsideTheCodePageReachTheLogUnchanged)
{
    // 0xFF, a lead byte before "0", and an unmapped pair whose trail byte is "|".
    const std::string odd = "\xFF"
                            "\x81"
                            "0\xA2\x7C";
    for (const auto& code : allCodes) {
        SCOPED_TRACE(code);
        GradingFolder folder;
        folder.writeAnswer("a.c", "x");
        // The first check fails, as "y" is not in the answer, and logs its message. The second
        // names a file that does not exist and logs that name, where lower-casing must change the
        // "B" and leave the odd bytes as they are. The trail byte 0x7C equals a bar, so a split
        // that looked at single bytes would cut the fields in the wrong place.
        folder.writeScriptBytes(crlf({"Symbol|a.c|5|" + odd + "|1", "#FAS", "y", "#FAC", "#C",
                                      "Symbol|" + odd + "B|5|m", "#FAS", "#FAC", "#C"}));
        GraderState state;
        ASSERT_TRUE(folder.grade(code, state).ok());
        const bool lineField = code == "CC" || code == "CA";
        // Where there is no line number field, the bar and the 1 belong to the message.
        const std::string message = lineField ? odd : odd + "|1";
        EXPECT_EQ(folder.log(), crlf({"\"" + message + "\"", "\"" + odd + "b" + gbk("文件不存在") + "\""}));
    }
}

TEST(GradeQuestion, PlantedLogIsRemovedFirst)
{
    for (const auto& code : allCodes) {
        SCOPED_TRACE(code);
        GradingFolder folder;
        folder.writeAnswer("a.c", "x");
        // A planted score, which would stand in front of the real one if the log were merely
        // appended to.
        folder.writeAnswerBytes("gradix.log", "100\r\n");
        folder.writeScript(check(header, {}));
        GraderState state;
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(folder.log(), "5\r\n");

        // A script that logs nothing leaves no log at all.
        folder.writeAnswerBytes("gradix.log", "100\r\n");
        // There is no #C, so the grader writes nothing; a log found afterwards could only be the
        // planted one.
        folder.writeScript({header, "#FAS", "#FAC"});
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(folder.log(), std::nullopt);
        EXPECT_EQ(state.GradeLogWritten, 0);
    }
}

TEST(GradeQuestion, OnlyTheExactNameIsTheLog)
{
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    // Differs from the log's name in letter case alone. It must be neither removed nor written to.
    folder.writeAnswerBytes("Gradix.Log", "100\r\n");
    folder.writeScript(check(header, {}));
    GraderState state;
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");
    EXPECT_EQ(GradingFolder::readFile(folder.candidateFolder() / "Gradix.Log"), "100\r\n");
}

TEST(GradeQuestion, LinkNamedLikeTheLog)
{
    GradingFolder folder;
    const auto target = folder.root() / "target.txt";
    GradingFolder::writeFile(target, "keep\r\n");
    folder.writeAnswer("a.c", "x");
    folder.writeScript(check(header, {}));

    SCOPED_TRACE("a grader called alone never appends through the link");
    // The link stands where the log belongs, so an open that followed it would add the score to
    // target.txt.
    std::filesystem::create_symlink(target, folder.logPath());
    GraderState state;
    const auto direct = simulator::GradeCC(folder.candidateArgument(), folder.scriptPath(), state);
    EXPECT_EQ(direct.failure, GradeFailure::LogUnwritable);
    EXPECT_EQ(direct.cause, platform::Reason::IsALink);
    EXPECT_EQ(direct.line, 4);
    EXPECT_EQ(state.GradeLogWritten, 0);
    EXPECT_EQ(GradingFolder::readFile(target), "keep\r\n");

    SCOPED_TRACE("the entry removes the link itself, not its target");
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_FALSE(std::filesystem::is_symlink(folder.logPath()));
    EXPECT_EQ(folder.log(), "5\r\n");
    EXPECT_EQ(GradingFolder::readFile(target), "keep\r\n");

    SCOPED_TRACE("a link to a missing file is removed too");
    // The call before left a regular log here, which has to go before a new link can take the
    // name.
    std::filesystem::remove(folder.logPath());
    std::filesystem::create_symlink(folder.root() / "none.txt", folder.logPath());
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");
    // Opening the log through the dangling link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "none.txt"));
}

TEST(GradeQuestion, GradersCalledAloneAppend)
{
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    folder.writeAnswerBytes("gradix.log", "earlier\r\n");
    folder.writeScript(check(header, {}));
    GraderState state;
    // Neither direct call clears the log, so the earlier text stays and each grader adds its own 5
    // behind it.
    ASSERT_TRUE(simulator::GradeVF(folder.candidateArgument(), folder.scriptPath(), state).ok());
    ASSERT_TRUE(simulator::GradeXX(folder.candidateArgument(), folder.scriptPath(), state).ok());
    EXPECT_EQ(folder.log(), "earlier\r\n5\r\n5\r\n");
}

TEST(GradeQuestion, FifoOrFolderNamedLikeTheLog)
{
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    folder.writeScript(check(header, {}));
    GraderState state;

    SCOPED_TRACE("a FIFO is removed like a file");
    ASSERT_EQ(::mkfifo(folder.logPath().c_str(), 0600), 0);
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");

    SCOPED_TRACE("a FIFO is never written to");
    std::filesystem::remove(folder.logPath());
    ASSERT_EQ(::mkfifo(folder.logPath().c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits until a reader comes, so the grader has to turn it
    // away instead of hanging.
    const auto fifo = simulator::GradeCC(folder.candidateArgument(), folder.scriptPath(), state);
    EXPECT_EQ(fifo.failure, GradeFailure::LogUnwritable);
    EXPECT_EQ(fifo.cause, platform::Reason::NotRegularFile);

    SCOPED_TRACE("a folder cannot be removed: nothing is graded");
    std::filesystem::remove(folder.logPath());
    std::filesystem::create_directory(folder.logPath());
    const auto result = folder.grade("CC", state);
    EXPECT_EQ(result.failure, GradeFailure::LogUnwritable);
    EXPECT_EQ(result.cause, platform::Reason::IsAFolder);
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(state.GradeLogWritten, 0);
}

// An entry of the right name that is not a file counts as missing. The second check shows that the
// script goes on after the first, and that B.C is looked for and reported in lower case.
TEST(GradeQuestion, FolderOrFifoNamedLikeTheCandidateFile)
{
    for (const auto& code : allCodes) {
        SCOPED_TRACE(code);
        GradingFolder folder;
        std::filesystem::create_directory(folder.candidateFolder() / "a.c");
        ASSERT_EQ(::mkfifo((folder.candidateFolder() / "b.c").c_str(), 0600), 0);
        folder.writeScript(join({check(header, {"x"}), check("Symbol|B.C|5|bad", {"x"})}));
        GraderState state;
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(folder.log(), gbk(crlf({missing("a.c"), missing("b.c")})));
    }
}

TEST(GradeQuestion, ALinkToAFileIsTheFile)
{
    GradingFolder folder;
    GradingFolder::writeFile(folder.root() / "elsewhere.c", "int x;");
    // A link among the candidate's files is followed for reading, unlike a link in the log's
    // place.
    std::filesystem::create_symlink(folder.root() / "elsewhere.c", folder.candidateFolder() / "a.c");
    folder.writeScript(check(header, {"int x;"}));
    GraderState state;
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");
}

TEST(GradeQuestion, SeveralSpellingsOfTheName)
{
    GradingFolder folder;
    // Neither file is spelled a.c, which is the header's name in lower case. "A" sorts before "a"
    // in byte order, so A.C with "upper" is read, "mixed" is not found and the check fails.
    folder.writeAnswer("A.C", "upper");
    folder.writeAnswer("a.C", "mixed");
    folder.writeScript(check("Symbol|A.c|5|bad", {"mixed"}));
    GraderState state;
    SCOPED_TRACE("no file spelled like the header: the first in byte order");
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), gbk(crlf({q("bad")})));
    SCOPED_TRACE("the one spelled like the header (lower-cased)");
    // Now a file with the exact lower-case name exists and is preferred to the other two, although
    // both sort before it.
    folder.writeAnswer("a.c", "exact");
    folder.writeScript(check("Symbol|A.c|5|bad", {"exact"}));
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");
}

TEST(GradeQuestion, HeaderFieldsKeptIntoTheNextCall)
{
    for (const auto& code : allCodes) {
        SCOPED_TRACE(code);
        GradingFolder folder;
        folder.writeAnswer("a.c", "y=0;\r\nx=1;");
        folder.writeScript(check("Symbol|A.C|7|first|2", {"x=1;"}));
        GraderState state;
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(folder.log(), "7\r\n");
        EXPECT_EQ(state.GradeFileName, "a.c");
        EXPECT_EQ(state.GradeScore, 7);
        const bool lineField = code == "CC" || code == "CA";
        EXPECT_EQ(state.GradeMessage, lineField ? "first" : "first|2");
        // Graders without a line number field leave this at 0.
        EXPECT_EQ(state.GradeLineNo, lineField ? 2 : 0);

        // No header in the second script: the first one's fields hold. In
        // line-number mode line 2 does not hold "y=0;"; a search finds it.
        folder.writeScript({"#FAS", "y=0;", "#FAC", "#C", "#C"});
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(state.GradeLogWritten, -1);
        // The script ends with two #C lines, and each writes an entry, so the log has two lines in
        // both modes.
        if (lineField)
            EXPECT_EQ(folder.log(), gbk(crlf({q("first"), missing("a.c")})));
        else
            EXPECT_EQ(folder.log(), "7\r\n7\r\n");

        // A script without any "#C" starts at 0 again, whatever the last call wrote.
        folder.writeScript({"#FAS", "#FAC"});
        ASSERT_TRUE(folder.grade(code, state).ok());
        EXPECT_EQ(state.GradeLogWritten, 0);
        EXPECT_EQ(folder.log(), std::nullopt);
    }
}

TEST(GradeQuestion, TheLogIsReadAgainWhenItGrows)
{
    // A check may name the log itself; the text kept for a file holds only
    // while its size and time stay.
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    // The first check logs 5, the second finds it in the log and adds 1, and the third looks for
    // that 1. The log has grown from 3 to 6 bytes by then, so a text kept from the second check
    // would not hold it.
    folder.writeScript(join({check(header, {}), check("Symbol|gradix.log|1|one", {"5"}),
                             check("Symbol|gradix.log|2|two", {"1"})}));
    GraderState state;
    ASSERT_TRUE(folder.grade("CC", state).ok());
    EXPECT_EQ(folder.log(), "5\r\n1\r\n2\r\n");
}

TEST(GradeQuestion, CallsThatCannotRun)
{
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    folder.writeScript(check(header, {}));
    GraderState state;
    // Set by hand, so that the 0 after a call that could not run proves that the call reset it.
    state.GradeLogWritten = -1;

    // Subject codes are matched with their case, so "cc" is not known.
    const auto unknown = folder.grade("cc", state);
    EXPECT_EQ(unknown.failure, GradeFailure::UnknownSubject);
    EXPECT_EQ(state.GradeLogWritten, 0);

    state.GradeLogWritten = -1;
    const auto noFolder =
        simulator::GradeQuestion("CC", (folder.root() / "none").string() + "\\", folder.scriptPath(), state);
    EXPECT_EQ(noFolder.failure, GradeFailure::FolderUnreadable);
    EXPECT_EQ(noFolder.cause, platform::Reason::FileMissing);
    EXPECT_EQ(state.GradeLogWritten, 0);

    // The folder is a good one here, so the failure can come only from the script path.
    const auto noScript = simulator::GradeQuestion("CC", folder.candidateArgument(),
                                                   (folder.root() / "none.txt").string(), state);
    EXPECT_EQ(noScript.failure, GradeFailure::ScriptUnreadable);

    // A FIFO as the script is refused at once rather than waited on.
    const auto fifo = folder.root() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(simulator::GradeQuestion("CC", folder.candidateArgument(), fifo.string(), state).failure,
              GradeFailure::ScriptUnreadable);
    // A folder given as the script is refused in the same way as a missing file.
    EXPECT_EQ(
        simulator::GradeQuestion("CC", folder.candidateArgument(), folder.root().string(), state).failure,
        GradeFailure::ScriptUnreadable);
    // None of the calls above left a log behind.
    EXPECT_EQ(folder.log(), std::nullopt);

    // Without a trailing separator the folder is the same.
    ASSERT_TRUE(
        simulator::GradeQuestion("CC", folder.candidateFolder().string(), folder.scriptPath(), state).ok());
    EXPECT_EQ(folder.log(), "5\r\n");
    EXPECT_TRUE(simulator::KillScoreLog(folder.candidateArgument()));
    EXPECT_EQ(folder.log(), std::nullopt);
    // Removing a log that is already gone counts as success, so the call can be repeated.
    EXPECT_TRUE(simulator::KillScoreLog(folder.candidateArgument()));
}
