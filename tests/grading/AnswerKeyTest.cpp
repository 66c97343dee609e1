/*
 * Checks how an answer key becomes a grading log. Small tables first pin the byte-level splitting,
 * trimming and marker rules; larger ones then give a key, candidate files and the log lines
 * expected from them, covering well-formed, shifted and malformed items and file names in code
 * page 936. Last, random keys are graded for each grader and the log is compared with that of a
 * plain walk over the same key. The walk calls grading's own marker, field and matcher functions,
 * so it is no independent check of those, only of how items and alternatives are found, ordered
 * and reported.
 */
#include "LogCases.h"

#include "grading/AnswerKey.h"
#include "grading/ByteText.h"
#include "grading/Func.h"

#include <random>

using namespace gradingtest;
using grading::Grader;

// CR LF counts as one break, while a CR or LF on its own is a break too. In "a\r\r\nb" the first
// CR stands alone and the second pairs with the LF, giving "a", "" and "b". The row with a NUL
// passes its length, since a bare literal would end at the first byte.
TEST(ByteText, SplitsLinesAtEveryKindOfBreak)
{
    const struct {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"empty text has no lines", "", {}},
        {"one break is one empty line", "\r\n", {""}},
        {"final break starts no line", "a\r\nb\r\n", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"lone CR and lone LF", "a\rb\nc", {"a", "b", "c"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"NUL and high bytes stay", std::string("\0\xB1\xED", 3), {std::string("\0\xB1\xED", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grading::splitLines(c.text), c.lines);
    }
}

// A line matches when its trimmed, upper-cased text starts with the marker, so "#BEGIN" and
// "#endif" count as "#B" and "#E". Blanks inside are kept, which is why "# B" fails, and "#CDB" is
// no "#B" because the match is at the head only. Control bytes such as 0x01 and 0x1F are trimmed
// like blanks.
TEST(ByteText, MarkerTestLooksAtTrimmedUpperCasedHead)
{
    const struct {
        const char* line;
        const char* marker;
        bool begins;
    } cases[] = {
        {"#B", "#B", true},          {"#b", "#B", true},         {" \t#B", "#B", true},
        {"#BEGIN", "#B", true},      {"#endif", "#E", true},     {"#else", "#E", true},
        {"#cdb", "#CDB", true},      {"cK|a|b|c", "CK", true},   {"fw x", "FW", true},
        {"# B", "#B", false},        {"#CD", "#CDB", false},     {"", "#B", false},
        {"x#B", "#B", false},        {"#CDB", "#B", false},      {"\x01\x1f#E", "#E", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(grading::beginsWithMarker(c.line, c.marker), c.begins);
    }
}

TEST(ByteText, TrimmingAndStripSpaces)
{
    // The length 8 is needed because the text starts with a NUL; without it the string would be
    // empty and the check would say nothing about trimming.
    EXPECT_EQ(grading::trimmed(std::string("\0\t a b\x1f ", 8)), "a b");
    EXPECT_EQ(grading::trimmed("\xA1\xA1x\xA1\xA1"), "\xA1\xA1x\xA1\xA1");  // a full-width blank is no blank
    // Only the space character goes, wherever it stands; the tab stays.
    EXPECT_EQ(grading::StripSpaces(" a\t b  c "), "a\tbc");
}

TEST(AnswerKey, LogLinesFollowTheKeyFrame)
{
    // The key writes "int a = 1;" and the file "int a=1;", so the items that pass also show that
    // spacing does not matter to this match.
    const Lines passA = item("CK|a.c|5|wrong a", {{"int a = 1;"}});
    const std::string a = "int a=1;\r\n";
    // Each row holds a name, the grader, the key lines, the candidate files and the expected log.
    // An item gives its pass text, the failure prefix with its error text, or the file name with
    // the missing-file text. The file is looked for first: an empty alternative passes an empty
    // file, yet a missing file or a folder of that name is still reported missing. A blank in the
    // name field is part of the name, so " a.c" does not find a.c.
    expectLogs({
        {"pass, fail and missing file in key order",
         Grader::C2,
         join({passA, item("CK|a.c|3|no b", {{"int b;"}}), item("CK|b.c|2|no file", {{"x"}})}),
         {{"a.c", a}},
         {"5", failed + "no b", "b.c" + missing}},
        {"lower-case and indented markers, #BEGIN and #END",
         Grader::C2,
         {"  #begin", "\tcK|a.c|ok|bad", " #cdb", "int a=1;", "\t#Cde", "  #END"},
         {{"a.c", a}},
         {"ok"}},
        {"lines outside items are ignored",
         Grader::C2,
         join({{"title", "CK|zz.c|no|no", "#CDB", "int"}, passA, {"between"}, passA, {"after"}}),
         {{"a.c", a}},
         {"5", "5"}},
        {"key without items gives an empty log", Grader::C2, {"hello", "CK|a.c|x|y"}, {{"a.c", a}}, {}},
        {"empty pass text gives an empty line", Grader::C2, item("CK|a.c||bad", {{"int"}}), {{"a.c", a}}, {""}},
        {"empty alternative passes an empty file",
         Grader::C2,
         item("CK|e.c|ok|bad", {{}}),
         {{"e.c", ""}},
         {"ok"}},
        {"empty alternative with the file missing",
         Grader::C2,
         item("CK|e.c|ok|bad", {{}}),
         {},
         {"e.c" + missing}},
        {"a folder named like the candidate file",
         Grader::C2,
         item("CK|sub.c|ok|bad", {{}}),
         {{"sub.c/inner.c", a}},
         {"sub.c" + missing}},
        {"a file name field with a leading blank",
         Grader::C2,
         item("CK| a.c|ok|bad", {{}}),
         {{"a.c", a}},
         {" a.c" + missing}},
        {"a file in a subfolder named with a backslash",
         Grader::C3,
         item("CK|sub\\a.c|ok|bad", {{"int a=1;"}}),
         {{"sub/a.c", a}},
         {"ok"}},
    });
}

// The n-th "#B" line belongs to the n-th "#E" line, whatever stands between them, so one stray
// marker moves every later pair.
TEST(AnswerKey, StrayMarkersShiftThePairing)
{
    // Both items would pass on the same file; their different pass texts show whose check line was
    // used.
    const Lines one = item("CK|a.c|one|e1", {{"int a=1;"}});
    const Lines two = item("CK|a.c|two|e2", {{"int a=1;"}});
    // The first check line in an item's range counts. With the stray "#Bonus", the second pair
    // runs from the first item's own "#B" to the second "#E", so "one" is logged again and "two"
    // never is.
    expectLogs({
        // Item 1 runs from the stray line to the first "#E" and takes both
        // alternatives; item 2 runs to the second "#E"; item 3 has no "#E".
        {"stray #B before the items", Grader::C2, join({{"#Bonus"}, one, two}), {{"a.c", "int a=1;"}},
         {"one", "one"}},
        // Every later "#E" stands before its "#B": those items have no lines.
        {"stray #E between items", Grader::C2, join({one, {"#E"}, two, two}), {{"a.c", "int a=1;"}},
         {"one"}},
        // #endif ends item 1 inside its only alternative, which then has no
        // "#CDE": item 1 fails; item 2 would end before it begins.
        {"#endif inside an alternative",
         Grader::C2,
         join({item("CK|a.c|one|e1", {{"#ifdef X", "int a=1;", "#endif"}}), two}),
         {{"a.c", "int a=1;"}},
         {failed + "e1"}},
    });
}

// An item without a usable check line leaves no log line at all, whereas one with a check line but
// no usable alternative fails with its error text.
TEST(AnswerKey, MalformedItems)
{
    const Files a{{"a.c", "int a=1;\r\n"}};
    // Added to several keys to show that a broken neighbour does not stop a sound item from being
    // graded.
    const Lines good = item("CK|a.c|good|bad", {{"int a=1;"}});
    expectLogs({
        {"item without a check line gives no line", Grader::C2,
         join({{"#B", "#CDB", "int", "#CDE", "#E"}, good}), a, {"good"}},
        {"check line with two bars gives no line", Grader::Vb, join({item("CK|a.c|ok", {{}}), good}), a,
         {"good"}},
        {"more #E than #B: the extra ones are ignored", Grader::C2, join({good, {"#E", "#E"}}), a, {"good"}},
        {"#B without its #E gives no line", Grader::C2, join({good, {"#B", "CK|a.c|x|y"}}), a, {"good"}},
        {"item without alternatives fails", Grader::C3, item("CK|a.c|ok|none", {}), a, {failed + "none"}},
        {"#CDE before its #CDB gives no alternative", Grader::C2,
         {"#B", "CK|a.c|ok|none", "#CDE", "int a=1;", "#CDB", "#E"}, a, {failed + "none"}},
        {"#CDB without #CDE gives no alternative", Grader::Vb, {"#B", "CK|a.c|ok|none", "#CDB", "int", "#E"},
         a, {failed + "none"}},
        {"three-bar grader reads extra bars as error text", Grader::Vb,
         item("CK|a.c|ok|bad|more", {{"float"}}), a, {failed + "bad|more"}},
        {"C2 with five bars fails with the text between bars 3 and 4", Grader::C2,
         item("CK|a.c|ok|bad|0|x", {{"int"}}), a, {failed + "bad"}},
        {"C2 with five bars still reports a missing file", Grader::C2, item("CK|b.c|ok|bad|0|x", {}), a,
         {"b.c" + missing}},
    });
}

// The name field is decoded to find the file, but a missing file is logged with the key's own
// bytes. In the last row a file with the raw bytes FF FF is written and must still be reported
// missing, so undecodable names may not fall back on raw bytes.
TEST(AnswerKey, FileNameFieldIsCodePage936)
{
    // 0x81 0x5C is one character whose trail byte is a backslash.
    const std::string trailBackslash = "\x81\x5C";
    const std::string table = "\xB1\xED";  // 表
    expectLogs({
        {"trail byte 0x5C is not a separator", Grader::C2,
         item("CK|" + trailBackslash + "\\a.c|ok|bad", {{"int"}}),
         {{"\xE4\xB9\x97/a.c", "int a;"}}, {"ok"}},
        {"Chinese file name", Grader::C2, item("CK|" + table + ".c|ok|bad", {{"int"}}),
         {{"\xE8\xA1\xA8.c", "int a;"}}, {"ok"}},
        {"missing file logs the field's own bytes", Grader::C2, item("CK|" + table + ".c|ok|bad", {{}}), {},
         {table + ".c" + missing}},
        {"one-byte euro signs take three bytes each", Grader::C2,
         item("CK|" + std::string(10, '\x80') + ".c|ok|bad", {{"int"}}),
         {{[] {
               // A loop, because the string constructor used for the key repeats a single byte and
               // the UTF-8 euro sign has three: ten bytes in the key become thirty in the file
               // name.
               std::string name;
               for (int i = 0; i < 10; ++i)
                   name += "\xE2\x82\xAC";
               return name + ".c";
           }(),
           "int a;"}},
         {"ok"}},
        {"bytes that are not code page 936 name no file", Grader::C2, item("CK|\xFF\xFF|ok|bad", {{}}),
         {{"\xFF\xFF", "x"}}, {"\xFF\xFF" + missing}},
    });
}

namespace {

// The frame as written: items by pairing, then each item's lines walked for its
// check line, alternatives and FW lines, every alternative tried in order on a
// fresh read of the file. File names here are plain ASCII.
Lines walkingEveryItem(Grader grader, const Lines& key, const std::string& folder)
{
    using grading::beginsWithMarker;
    // Gives the indexes in key order, with last included.
    const auto linesBeginningWith = [&](std::size_t first, std::size_t last, const char* marker) {
        std::vector<std::size_t> found;
        for (std::size_t i = first; i <= last && i < key.size(); ++i) {
            if (beginsWithMarker(key[i], marker))
                found.push_back(i);
        }
        return found;
    };
    Lines log;
    // Returning here keeps key.size() - 1 below from wrapping round.
    if (key.empty())
        return log;
    const auto begins = linesBeginningWith(0, key.size() - 1, "#B");
    const auto ends = linesBeginningWith(0, key.size() - 1, "#E");
    for (std::size_t k = 0; k < begins.size() && k < ends.size(); ++k) {
        const std::size_t first = begins[k];
        const std::size_t last = ends[k];
        // Only this pair is dropped; later ones are still tried. With "#E", "#B", "#B", "#E" the
        // first pair is crossed and the second is graded.
        if (last < first)
            continue;
        // Only the first check line is looked at: if it has fewer than three bars the item is
        // silent, even when a good one follows.
        const auto checks = linesBeginningWith(first, last, "CK");
        if (checks.empty() || grading::splitCheckLine(key[checks[0]], false).barCount < 3)
            continue;
        // The bar count picks the mode, for C2 alone: four bars compare a numbered line, more fail
        // the item. The fields are then split again, as "CK|a.c|p5|e5|0|x" has the error text "e5"
        // for C2 but "e5|0|x" for the other graders.
        const std::size_t bars = grading::splitCheckLine(key[checks[0]], false).barCount;
        const bool lineMode = grader == Grader::C2 && bars == 4;
        const bool tooMany = grader == Grader::C2 && bars > 4;
        const auto fields = grading::splitCheckLine(key[checks[0]], lineMode || tooMany);
        const std::string path = folder + fields.fileName;
        // Comes before any matching, so a C2 item with too many bars also reports a missing file.
        if (!std::filesystem::is_regular_file(path)) {
            log.push_back(fields.fileName + missing);
            continue;
        }
        bool passes = false;
        if (lineMode) {
            // One matching FW line is enough, and none at all fails the item; "#CDB" blocks play
            // no part in this mode. Each try gets a new Candidate, so it cannot depend on what an
            // earlier one did.
            for (const std::size_t fw : linesBeginningWith(first, last, "FW")) {
                grading::Candidate file(path);
                if (grading::CheckCodeLine(file, grading::fwExpectedText(key[fw]),
                                           grading::lineNumberOf(fields.lineNumber))) {
                    passes = true;
                    break;
                }
            }
        } else if (!tooMany) {
            // Alternatives pair up by position just as items do, within the item's own lines.
            const auto altBegins = linesBeginningWith(first, last, "#CDB");
            const auto altEnds = linesBeginningWith(first, last, "#CDE");
            for (std::size_t a = 0; a < altBegins.size() && a < altEnds.size(); ++a) {
                if (altEnds[a] < altBegins[a])
                    continue;
                // Both marker lines are left out; a "#CDE" right after its "#CDB" gives an empty
                // alternative.
                const Lines alternative(key.begin() + static_cast<std::ptrdiff_t>(altBegins[a] + 1),
                                        key.begin() + static_cast<std::ptrdiff_t>(altEnds[a]));
                std::string joined;
                std::string nonBlank;
                for (const auto& line : alternative) {
                    joined += line;
                    if (!grading::trimmed(line).empty())
                        nonBlank += line;
                }
                grading::Candidate file(path);
                // A set verdict ends the search, even if it is false; an empty one moves on to the
                // next alternative. Only the C3 case can set false.
                std::optional<bool> verdict;
                switch (grader) {
                case Grader::C2: verdict = grading::FindCode(file, alternative) ? std::optional(true) : std::nullopt; break;
                case Grader::C3: verdict = grading::CompareWholeFile(file, alternative); break;
                case Grader::Vb: verdict = grading::FindVbCode(file, joined) ? std::optional(true) : std::nullopt; break;
                // An alternative of nothing but blanks passes without a search.
                case Grader::Vf:
                    verdict = grading::trimmed(nonBlank).empty() || grading::FindVfCode(file, nonBlank)
                                  ? std::optional(true)
                                  : std::nullopt;
                    break;
                }
                if (verdict) {
                    passes = *verdict;
                    break;
                }
            }
        }
        // Items with no alternative that decided, and C2 items with too many bars, arrive here
        // with passes still false.
        log.push_back(passes ? fields.passText : failed + fields.errorText);
    }
    return log;
}

}  // namespace

// Keys of stray, nested and interleaved markers: looking an item's lines up in
// the key's index grades exactly as walking the item does.
TEST(AnswerKey, IndexedItemsGradeAsWalkingEachItem)
{
    // The block markers are listed twice so that they are drawn more often. No m.c is written, so
    // its items take the missing-file path.
    const std::vector<std::string> tokens{
        "#B", "#B", "#E", "#E", "#CDB", "#CDB", "#CDE", "#CDE", "CK|a.c|pa|ea", "CK|b.c|pb|eb", "CK|m.c|pm|em",
        "CK|a.c|p1|e1|1", "CK|b.c|p0|e0|0", "CK|a.c|p5|e5|0|x", "CK|a.c|two", "FW int a=1;", "FW x", "FW\tX",
        "int a=1;", "int", "x", "X", "\tX", " ", "", "int a = 1;"};
    const Files files{{"a.c", "int a=1;\r\nx\r\n"}, {"b.c", "X\t\r\n"}};
    GradingFolder folder;
    folder.writeAnswers(files);
    // The fixed seed repeats the same keys from run to run with the same standard library.
    std::mt19937 random(7);
    for (int round = 0; round < 800; ++round) {
        // Length 0 is included, so the empty key is tested too.
        Lines key(std::uniform_int_distribution<std::size_t>(0, 40)(random));
        for (auto& line : key)
            line = tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random)];
        folder.writeKey(crlf(key));
        for (const Grader grader : {Grader::C2, Grader::C3, Grader::Vb, Grader::Vf}) {
            // Prints the whole key and the grader on a failure, enough to turn the case into a
            // table row.
            SCOPED_TRACE(::testing::PrintToString(key) + " grader " + std::to_string(static_cast<int>(grader)));
            ASSERT_EQ(grading::gradeAnswerFolder(grader, folder.answerArgument().c_str(), folder.keyPath().c_str()), 1);
            ASSERT_EQ(folder.log(), crlf(walkingEveryItem(grader, key, folder.answerArgument())));
        }
    }
}
