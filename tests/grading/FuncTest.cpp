/*
 * Compares the three code searches with slow reference searches that try one start position after
 * another. Each text goes through a real file: it is written to a.c in a fresh answer folder, a
 * Candidate is made for that path, and the answer must equal the reference's. One test feeds short
 * random texts, the other long hand-built ones. Only agreement is checked, so a rule that changes
 * has to change in the reference too.
 */
#include "GradingTestSupport.h"

#include "grading/ByteText.h"
#include "grading/Func.h"

#include <gtest/gtest.h>

#include <random>

using grading::Candidate;
using grading::StripSpaces;
using grading::splitLines;
using grading::trimmed;

namespace {

std::string upper(std::string text)
{
    grading::upperCaseInPlace(text);
    return text;
}

// The rules as written: every start position, the file read for every try.
bool referenceFindCode(const std::string& file, const std::vector<std::string>& alternative)
{
    // Blanks go first, then each line is trimmed, then the lines are joined. A tab at a line end
    // therefore disappears while one inside a line stays: "int a\t" and "=1;" become "inta=1;".
    std::string text;
    std::string expected;
    for (const auto& line : splitLines(file))
        text += trimmed(StripSpaces(line));
    for (const auto& line : alternative)
        expected += trimmed(StripSpaces(line));
    if (expected.empty())
        return true;
    // The sum on the left avoids an unsigned subtraction: with 3 characters of text and 5
    // expected, 5 <= 3 fails at once, where 3 - 5 would wrap to a huge bound.
    for (std::size_t p = 0; p + expected.size() <= text.size(); ++p) {
        if (text.compare(p, expected.size(), expected) == 0)
            return true;
    }
    return false;
}

bool referenceFindVbCode(const std::string& file, const std::string& expectedText)
{
    std::string joined;
    // Lines are joined untrimmed, so tabs at line ends stay and take up positions.
    for (const auto& line : splitLines(file))
        joined += line;
    const std::string text = upper(StripSpaces(joined));
    const std::string expected = upper(StripSpaces(expectedText));
    const std::size_t length = expected.size();
    if (text.size() < length)
        return false;
    for (std::size_t p = 0; p + length <= text.size(); ++p) {
        // The window is as long as the expected text with its tabs, and both sides are trimmed
        // before comparing, so a tab may stand on either side of the core. For "\tAB" in "XAB\t"
        // the length is 3, and the window at p = 1, "AB\t", matches.
        if (trimmed(std::string_view(text).substr(p, length)) == trimmed(expected))
            return true;
    }
    return false;
}

bool referenceFindVfCode(const std::string& file, const std::string& expectedText)
{
    // Tabs are kept. An expected text that filters down to nothing matches at p = 0, even in an
    // empty file.
    const auto filter = [](const std::string& bytes) {
        std::string out;
        for (const char c : bytes) {
            if (c != '\0' && c != ' ' && c != '\r' && c != '\n')
                out.push_back(c);
        }
        return upper(out);
    };
    const std::string text = filter(file);
    const std::string expected = filter(expectedText);
    for (std::size_t p = 0; p + expected.size() <= text.size(); ++p) {
        if (text.compare(p, expected.size(), expected) == 0)
            return true;
    }
    return false;
}

}  // namespace

// The searches build each candidate form once and use linear-time searchers;
// they must decide exactly as the position-by-position rules do.
TEST(Func, FastSearchesDecideAsThePositionByPositionRules)
{
    gradingtest::GradingFolder folder;
    const std::string path = (folder.answerFolder() / "a.c").string();
    std::mt19937 random(20240611);
    const std::string alphabet = std::string("aAbB \t\r\n\x01", 9) + std::string(1, '\0') + "\xB1";
    const auto randomText = [&](std::size_t maxLength) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string file = randomText(24);
        // Mostly pieces of the file itself, so that matches are frequent.
        std::string expected = randomText(6);
        // An empty file has no position to cut from, and file.size() - 1 would wrap. The piece
        // itself may be empty; substr shortens one that runs past the end.
        if (round % 2 == 0 && !file.empty()) {
            const std::size_t from = std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(random);
            expected = file.substr(from, std::uniform_int_distribution<std::size_t>(0, 8)(random));
        }
        const std::vector<std::string> alternative = splitLines(expected);
        SCOPED_TRACE(::testing::PrintToString(file) + " / " + ::testing::PrintToString(expected));
        gradingtest::GradingFolder::writeFile(path, file);
        Candidate candidate(path);
        EXPECT_EQ(grading::FindCode(candidate, alternative), referenceFindCode(file, alternative));
        // FindVbCode gets one string without line breaks, while FindVfCode below gets the piece
        // with its breaks and has to filter them itself.
        std::string joined;
        for (const auto& line : alternative)
            joined += line;
        EXPECT_EQ(grading::FindVbCode(candidate, joined), referenceFindVbCode(file, joined));
        EXPECT_EQ(grading::FindVfCode(candidate, expected), referenceFindVfCode(file, expected));
    }
}

// Starts of the trimmed core that crowd together, then thin out, then crowd
// again: the search hands over between its two ways and still decides as the
// rule does, and a long file of refused starts ends in the same answer.
TEST(Func, VbSearchThroughCrowdedStarts)
{
    const auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += part;
        return out;
    };
    // In the periodic case the length is 6 and the core "AAAA": earlier windows trim to six or
    // five letters, and only the one at p = 296, "AAAA\t\t", trims to the core.
    const struct {
        const char* name;
        std::string file;
        std::string expected;
    } cases[] = {
        {"only the last of many starts has its tab", repeat("AB", 400) + "\t", "ab\t"},
        {"no start has its tab", repeat("AB", 400), "ab\t"},
        {"crowd, gap, crowd, then the tab", repeat("AB", 50) + repeat("C", 40) + repeat("AB", 50) + "\tX", "\tAB"},
        {"tab before a start after a gap", repeat("AB", 50) + repeat("C", 40) + "\t" + repeat("AB", 3), "\tAB"},
        {"overlapping starts of a periodic core", repeat("A", 300) + "\t\t", "AAAA\t\t"},
        {"tabs on both sides", repeat("xA", 100) + "\tA\t" + repeat("Ax", 100), "\tA\t"},
        {"two tabs split around the core", "\tAB\r\nAB\t\t" + repeat("AB", 20), "\t\tAB"},
        {"a long file of refused starts", repeat("ABA", 200000), "ABA\t"},
    };
    gradingtest::GradingFolder folder;
    const std::string path = (folder.answerFolder() / "a.c").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gradingtest::GradingFolder::writeFile(path, c.file);
        Candidate candidate(path);
        EXPECT_EQ(grading::FindVbCode(candidate, c.expected), referenceFindVbCode(c.file, c.expected));
    }
}
