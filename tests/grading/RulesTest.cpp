/*
 * States the grading rules as small tables of cases, one group for each way of comparing. Most
 * cases are a single item checking a.c, built by oneItem, with "pass" or the failure line as the
 * expected log. Cases that need other key lines or fields are written out in full. expectLogs
 * grades each case in a folder of its own and compares the log byte for byte, so no case depends
 * on another.
 */
#include "LogCases.h"

using namespace gradingtest;
using grading::Grader;

namespace {

// One item checking a.c against the given alternatives: "pass" or the failure line.
LogCase oneItem(const char* name, Grader grader, std::initializer_list<Lines> alternatives,
                const std::string& file, bool passes)
{
    // item() wraps each alternative in its own "#CDB"/"#CDE" pair, so several alternatives become
    // several blocks of one item, tried in order.
    return {name, grader, item("CK|a.c|pass|fail", alternatives), {{"a.c", file}},
            {passes ? std::string("pass") : failed + "fail"}};
}

}  // namespace

// A check line with three bars looks for an alternative anywhere in the file. File and alternative
// are treated alike: blanks removed, each line trimmed, lines joined. So {"int", "a", "=1;"}
// becomes "inta=1;" and is found in "int a = 1;", while "int\ta = 1;" keeps its inner tab and does
// not match.
TEST(C2Gradix, SnippetMode)
{
    const Grader c2 = Grader::C2;
    const Lines intA{"int a = 1;"};
    // The last two cases are written by hand because item() puts no line outside an alternative.
    // With three bars an FW line there is ignored: in the first the alternative is the text "FW"
    // itself, and in the second nothing is left to match, so the item fails.
    expectLogs({
        oneItem("blanks do not matter", c2, {intA}, "main(){int a=1;}\r\n", true),
        oneItem("line breaks do not matter", c2, {intA}, "int a\r\n  = 1;\r\n", true),
        oneItem("letter case matters", c2, {intA}, "Int a = 1;", false),
        oneItem("a tab inside a line matters", c2, {intA}, "int\ta = 1;", false),
        oneItem("tabs at line ends do not matter", c2, {{"\tint a = 1;\t"}}, "\t\tint a=1;\t\r\n", true),
        oneItem("alternative split differently", c2, {{"int", "a", "=1;"}}, "int a = 1;", true),
        oneItem("found as the very last run", c2, {{"b;"}}, "int a;\r\nint b;", true),
        oneItem("found as the whole text", c2, {{"int a;"}}, "int a;", true),
        oneItem("longer than the candidate", c2, {{"int a;int a;"}}, "int a;", false),
        oneItem("second alternative matches", c2, {{"float"}, {"a;"}}, "int a;", true),
        oneItem("blank alternative passes an empty file", c2, {{"   ", ""}}, "", true),
        oneItem("code page 936 bytes compare as they are", c2, {{"printf(\"\xB1\xED\");"}},
                "printf( \"\xB1\xED\" );", true),
        {"three bars with FW lines is snippet mode",
         c2,
         {"#B", "CK|a.c|pass|fail", "FW int a=1;", "#CDB", "FW", "#CDE", "#E"},
         {{"a.c", "FW\r\n"}},
         {"pass"}},
        {"three bars with only FW lines has no alternative",
         c2,
         {"#B", "CK|a.c|pass|fail", "FW int a=1;", "#E"},
         {{"a.c", "int a=1;"}},
         {failed + "fail"}},
    });
}

// A fourth bar adds a field that names one line, counted from 0, and the FW lines hold the texts
// expected there. Two items share the field, so the pair of results tells which line was read:
// "two" means index 2, "zero" means index 0, and two failures mean a place outside the file.
TEST(C2Gradix, LineModeFields)
{
    const std::string file = "l0\r\nl1\r\n  l 2\t\r\n";
    // Item 1 expects line 2; item 2 expects the first line, which every
    // field that is not a number selects.
    const auto lineCase = [&](const char* name, const std::string& field, Lines log) {
        // The character after FW is a separator and no part of the text: a blank in the first
        // item, a colon in the second.
        return LogCase{name,
                       Grader::C2,
                       join({{"#B", "CK|a.c|two|bad2|" + field, "FW l2", "#E"},
                             {"#B", "CK|a.c|zero|bad0|" + field, "FW:l0", "#E"}}),
                       {{"a.c", file}},
                       std::move(log)};
    };
    expectLogs({
        lineCase("2 checks the third line", "2", {"two", failed + "bad0"}),
        lineCase("leading blanks and a sign", "  +2", {"two", failed + "bad0"}),
        lineCase("empty field is 0", "", {failed + "bad2", "zero"}),
        lineCase("letters are 0", "x", {failed + "bad2", "zero"}),
        lineCase("a trailing blank is 0", "2 ", {failed + "bad2", "zero"}),
        lineCase("a decimal point is 0", "2.0", {failed + "bad2", "zero"}),
        lineCase("too large for 32 bits is past the end", "4294967298", {failed + "bad2", failed + "bad0"}),
        lineCase("too large for 64 bits is past the end", "+" + std::string(40, '9'), {failed + "bad2", failed + "bad0"}),
        lineCase("leading zeros", "0002", {"two", failed + "bad0"}),
        lineCase("past the end checks an empty line", "3", {failed + "bad2", failed + "bad0"}),
        lineCase("negative checks an empty line", "-1", {failed + "bad2", failed + "bad0"}),
    });
}

TEST(C2Gradix, LineModeMatching)
{
    // With blanks removed and the end trimmed, this line compares as "inta=1;".
    const Files file{{"a.c", "  int  a = 1 ;\t\r\n"}};
    // In the first case the FW lines stand before the check line, inside an alternative and after
    // it, and the middle one matches. Text in an alternative without FW does not count here, so
    // {"int"} fails. Index 7 lies past the end and reads as an empty line, which the bare "FW"
    // matches.
    expectLogs({
        {"FW lines anywhere in the item, first match wins", Grader::C2,
         {"#B", "FW x", "CK|a.c|ok|bad|0", "#CDB", "FW\tinta=1;", "#CDE", "FW y", "#E"}, file, {"ok"}},
        {"letter case matters", Grader::C2, {"#B", "CK|a.c|ok|bad|0", "FW INT a=1;", "#E"}, file,
         {failed + "bad"}},
        {"no FW line fails", Grader::C2, item("CK|a.c|ok|bad|0", {{"int"}}), file, {failed + "bad"}},
        {"past the end only a blank FW line matches", Grader::C2,
         {"#B", "CK|a.c|ok|bad|7", "FW int", "FW", "#E"}, file, {"ok"}},
        {"empty file, line 0 is empty", Grader::C2, {"#B", "CK|a.c|ok|bad|0", "FW    ", "#E"}, {{"a.c", ""}},
         {"ok"}},
    });
}

// The file is cut into lines and must equal an alternative line for line, blanks and case
// included. A break at the end adds no line: "1\r\n2\r\n" has two lines, "1\r\n2\r\n\r\n" has
// three.
TEST(C3Gradix, WholeFileLineForLine)
{
    const Grader c3 = Grader::C3;
    // Order matters between alternatives. One with another number of lines ends the search as a
    // failure, so {"1"} before {"1", "2"} fails a two-line file that the second would match. One
    // with the same number but other text lets the search go on.
    expectLogs({
        oneItem("trailing break equals the same lines", c3, {{"1", "2"}}, "1\r\n2\r\n", true),
        oneItem("one more empty line differs", c3, {{"1", "2"}}, "1\r\n2\r\n\r\n", false),
        oneItem("a trailing blank differs", c3, {{"1", "2"}}, "1 \r\n2", false),
        oneItem("lone LF and CR breaks", c3, {{"1", "2", "3"}}, "1\n2\r3", true),
        oneItem("different line count stops the search", c3, {{"1"}, {"1", "2"}}, "1\r\n2", false),
        oneItem("same count but one line differs, then a match", c3, {{"1", "3"}, {"1", "2"}}, "1\r\n2", true),
        oneItem("empty alternative matches an empty file", c3, {{}}, "", true),
        oneItem("one line break is one empty line", c3, {{}, {""}}, "\r\n", false),
        oneItem("one empty line matches one line break", c3, {{""}}, "\r\n", true),
        oneItem("letter case matters", c3, {{"Sum=3"}}, "sum=3", false),
    });
}

// Lines are joined without trimming, then blanks are removed and case is ignored. "DIM A" and "AS
// INTEGER" on two lines join to "DIMAASINTEGER" and match, but a tab inside the text stays and
// breaks the match.
TEST(VbGradix, JoinedTextBlanksIgnoredCaseInsensitive)
{
    const Grader vb = Grader::Vb;
    const Lines dim{"Dim a As Integer"};
    expectLogs({
        oneItem("lower case", vb, {dim}, "dim a as integer\r\n", true),
        oneItem("split over two lines", vb, {dim}, "Sub f()\r\nDIM A\r\nAS INTEGER\r\n", true),
        oneItem("tab between a and As", vb, {dim}, "Dim a\tAs Integer", false),
        oneItem("alternative split over two lines", vb, {{"Dim a", "As Integer"}}, "dim a as integer", true),
        oneItem("the very end of the file", vb, {{"End Sub"}}, "Sub f()\r\nend sub", true),
        oneItem("the whole file", vb, {dim}, "DimaAsInteger", true),
        oneItem("longer than the file", vb, {dim}, "Dim a", false),
        oneItem("empty alternative passes an empty file", vb, {{}}, "", true),
        oneItem("blank alternative passes", vb, {{"   "}}, "x", true),
        oneItem("Chinese bytes compare as they are", vb, {{"Print \"\xB1\xED\""}}, "print\"\xB1\xED\"", true),
        oneItem("second alternative matches", vb, {{"Dim b"}, {"dim A"}}, "Dim a", true),
    });
}

// The stretch of file compared is as long as the alternative with its tabs, and both are trimmed
// first. "\tABC" has length 4: in "XABC\t" the last four characters trim to "ABC" and match, while
// a file of only "abc" is one character short.
TEST(VbGradix, AlternativesThatBeginOrEndWithATab)
{
    const Grader vb = Grader::Vb;
    // Trimming takes off other control bytes as well: "AB\t\x01" trims to "AB". An alternative of
    // two tabs trims to nothing, so it needs two neighbouring characters that do the same;
    // "\t\x02" will do, but "a\tb\t" has no such pair. The literal "\x02" "b" is split because the
    // b would otherwise be read as another hex digit.
    expectLogs({
        oneItem("leading tab matches a trailing tab", vb, {{"\tABC"}}, "x\r\nabc\t", true),
        oneItem("leading tab matches a leading tab", vb, {{"\tABC"}}, "\tabc", true),
        oneItem("leading tab needs room around the core", vb, {{"\tABC"}}, "abc", false),
        oneItem("leading tab, letters around", vb, {{"\tABC"}}, "xabcx", false),
        oneItem("trailing tab matches one before", vb, {{"ABC\t"}}, "\tabcd", true),
        oneItem("two tabs split around", vb, {{"\tAB\t"}}, "\tab\t", true),
        oneItem("two tabs, one missing", vb, {{"\tAB\t"}}, "ab\t", false),
        oneItem("two tabs on one side", vb, {{"\tAB\t"}}, "ab\t\x01", true),
        oneItem("only tabs: a run that long", vb, {{"\t\t"}}, "a\t\x02" "b", true),
        oneItem("only tabs: run too short", vb, {{"\t\t"}}, "a\tb\t", false),
        oneItem("core found late after failing places", vb, {{"\tAB"}}, "abxab\t", true),
    });
}

// NUL, blank, CR and LF are dropped from the file and case is ignored, so the 12 bytes of the NUL
// case come down to "USEDB". Tabs stay in the file.
TEST(VfGradix, FilteredBytesCaseInsensitive)
{
    const Grader vf = Grader::Vf;
    // A line holding only blanks or tabs is skipped, so {"  ", "\t"} passes. In a line with other
    // text the tab counts: "\tb" is not found in "a b" but is found in "a\tB".
    expectLogs({
        oneItem("blanks and line breaks ignored", vf, {{"SELECT * FROM t"}}, "select*from\r\nt", true),
        oneItem("NUL bytes ignored", vf, {{"use db"}}, std::string("U\0S\0E\0 \0D\0B\0", 12), true),
        oneItem("last character counts", vf, {{"SELECT * FROM t"}}, "select * from s", false),
        oneItem("ends at the last byte, odd length", vf, {{"FROM t"}}, "xfrom t", true),
        oneItem("blank alternative passes", vf, {{"  ", "\t"}}, "anything", true),
        oneItem("empty file matches no non-blank alternative", vf, {{"x"}}, "", false),
        oneItem("blank lines skipped, own blanks filtered", vf, {{" a ", "", "  ", " b"}}, "ab", true),
        oneItem("an indenting tab must stand in the file", vf, {{"\tb"}}, "a b", false),
        oneItem("indenting tab present", vf, {{"\tb"}}, "a\tB", true),
        oneItem("tabs inside stay", vf, {{"a\tb"}}, "ab", false),
    });
}
