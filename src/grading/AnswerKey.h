#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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

// lineMode: a check line with exactly four bars, which only C2_Gradix reads that way.
CheckFields splitCheckLine(std::string_view line, bool lineMode);

// The alternatives of an item: pair k joins the item's k-th "#CDB" line,
// altBegins()[firstBegin + k], with its k-th "#CDE" line, altEnds()[firstEnd + k].
struct ItemAlternatives {
    std::size_t firstBegin = 0;
    std::size_t firstEnd = 0;
    std::size_t count = 0;
};

// The marker lines of a key, found in one pass. Items may overlap and nest
// ("#B" lines are paired with "#E" lines by number, not by nesting), so an
// item's check line, alternatives and FW lines are looked up here instead of
// being searched for along its lines, which would cost the length of every item.
class KeyIndex {
public:
    explicit KeyIndex(const std::vector<std::string>& keyLines);

    // The scoring items: the k-th "#B" line paired with the k-th "#E" line.
    const std::vector<LineRange>& items() const { return m_items; }

    // The first line of the item that begins with "CK", or npos.
    std::size_t checkLine(LineRange item) const;

    ItemAlternatives alternatives(LineRange item) const;
    // Key line numbers of every "#CDB" and "#CDE" line, in key order.
    const std::vector<std::size_t>& altBegins() const { return m_altBegins; }
    const std::vector<std::size_t>& altEnds() const { return m_altEnds; }

    // The item's FW lines: fwLines()[first] up to, not including, fwLines()[second].
    std::pair<std::size_t, std::size_t> fwLinesOf(LineRange item) const;
    const std::vector<std::size_t>& fwLines() const { return m_fwLines; }

private:
    std::vector<LineRange> m_items;
    std::vector<std::size_t> m_nextCheck;  // per line: the first "CK" line at or after it
    std::vector<std::size_t> m_altBegins;
    std::vector<std::size_t> m_altEnds;
    std::vector<std::size_t> m_fwLines;
};

}  // namespace grading
