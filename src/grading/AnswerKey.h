#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace grading {

// A run of key lines, both ends included.
struct LineRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The fields of a check line, cut at its bars. Only meaningful when barCount >= 3.
struct CheckFields {
    std::size_t barCount = 0;
    std::string fileName;
    std::string passText;
    std::string errorText;   // after bar 3 to the end; between bars 3 and 4 in line mode
    std::string lineNumber;  // after bar 4; line mode only
};

// The scoring items of a key: the k-th "#B" line paired with the k-th "#E" line.
std::vector<LineRange> pairItems(const std::vector<std::string>& keyLines);

// Index of the first line of the item that begins with "CK", or npos.
std::size_t findCheckLine(const std::vector<std::string>& keyLines, LineRange item);

// lineMode: a check line with exactly four bars, which only C2_Gradix reads that way.
CheckFields splitCheckLine(std::string_view line, bool lineMode);

// The alternatives of an item, the k-th "#CDB" paired with the k-th "#CDE",
// each as the lines strictly between the two.
std::vector<std::vector<std::string>> itemAlternatives(const std::vector<std::string>& keyLines,
                                                       LineRange item);

// The item's lines that begin with "FW", in key order, unchanged.
std::vector<std::string> itemFwLines(const std::vector<std::string>& keyLines, LineRange item);

}  // namespace grading
