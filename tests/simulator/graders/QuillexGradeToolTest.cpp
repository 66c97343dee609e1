/*
 * Runs the grading program as a child process and checks it only from outside, by exit code,
 * standard output, standard error and the files left behind. Each test prepares a fresh folder,
 * passes a grader code, the candidate folder and script paths to runTool, and compares the
 * captured text. The program prints each script's log followed by a GradeLogWritten line, and the
 * grader state carries over from one script to the next within a run.
 */
#include "LogCases.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace gradertest;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The output files go in the folder's root, beside the candidate folder, so they cannot be taken
// for answers. The exit code stays -1 when the program cannot be started or is ended by a signal.
ToolRun runTool(const GradingFolder& folder, const std::vector<std::string>& arguments)
{
    const auto outPath = folder.root() / "out.txt";
    const auto errPath = folder.root() / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {QUILLEX_GRADE_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers refer into the strings of "all", so that vector must not change before the
    // spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = GradingFolder::readFile(outPath).value_or("");
    run.err = GradingFolder::readFile(errPath).value_or("");
    return run;
}

}  // namespace

TEST(QuillexGradeTool, EachScriptsLogAndFlagWithOneState)
{
    GradingFolder folder;
    folder.writeAnswer("blank1.c", "int main()\r\n{\r\n  printf(\"中文\");\r\n}");
    // A stale log from before the run: its 100 must not show up in the output.
    folder.writeAnswerBytes("gradix.log", "100\r\n");
    const auto script1 = (folder.root() / "Record1.txt").string();
    const auto script2 = (folder.root() / "Record2.txt").string();
    const auto script3 = (folder.root() / "Record3.txt").string();
    GradingFolder::writeFile(script1,
                             gbk(crlf(join({check("Symbol|BLANK1.C|4|缺少输出|3", {"printf(\"中文\");"}),
                                            check("Symbol|modi1.c|3|bad", {})}))));
    GradingFolder::writeFile(script2, gbk(crlf({"#FAS", "int main(){", "#FAC", "#C"})));
    GradingFolder::writeFile(script3, "");

    // "4" is printed once only, so the second script's output does not repeat the first one's log.
    const ToolRun run = runTool(folder, {"CC", folder.candidateArgument(), script1, script2, script3});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The second script runs under the first one's last header: modi1.c is missing.
    const std::string modi1Missing = gbk(missing("modi1.c")) + "\r\n";
    EXPECT_EQ(run.out, "4\r\n" + modi1Missing + "GradeLogWritten=-1\n" + modi1Missing + "GradeLogWritten=-1\n"
                           + "GradeLogWritten=0\n");
    // As after a grading run, no log stays behind.
    EXPECT_EQ(folder.log(), std::nullopt);
}

TEST(QuillexGradeTool, ScriptErrorAndMisuse)
{
    GradingFolder folder;
    folder.writeAnswer("a.c", "x");
    folder.writeScript({"Symbol|a.c|5|bad", "#FAS", "#FAC", "#C", "Symbol|a.c|many|bad"});

    const ToolRun bad =
        runTool(folder, {"VB", folder.candidateArgument(), folder.scriptPath(), folder.scriptPath()});
    // The check before the faulty fifth line is still logged as 5 points. The same script is
    // passed twice but its output appears once, because the run stops at the first script error.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "5\r\nGradeLogWritten=-1\n");
    EXPECT_NE(bad.err.find(folder.scriptPath() + ": line 5: score"), std::string::npos) << bad.err;

    EXPECT_EQ(runTool(folder, {"ZZ", folder.candidateArgument(), folder.scriptPath()}).exitCode, 2);
    EXPECT_EQ(runTool(folder, {"CC", folder.candidateArgument()}).exitCode, 2);
    const ToolRun noScript =
        runTool(folder, {"CC", folder.candidateArgument(), (folder.root() / "none").string()});
    EXPECT_EQ(noScript.exitCode, 2);
    EXPECT_EQ(noScript.out, "GradeLogWritten=0\n");
    // A missing candidate folder gives 1, while misuse and script errors give 2.
    EXPECT_EQ(runTool(folder, {"CC", (folder.root() / "none").string(), folder.scriptPath()}).exitCode, 1);
}
