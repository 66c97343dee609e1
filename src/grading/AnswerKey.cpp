#include "grading/AnswerKey.h"

#include "grading/ByteText.h"

namespace grading {

namespace {

std::vector<std::size_t> markerLines(const std::vector<std::string>& lines, std::size_t first,
                                     std::size_t last, std::string_view marker)
{
    std::vector<std::size_t> found;
    for (std::size_t i = first; i <= last && i < lines.size(); ++i) {
        if (beginsWithMarker(lines[i], marker))
            found.push_back(i);
    }
    return found;
}

}  // namespace

// Malformed keys: a "#B" without a k-th "#E" (the key ran out of end markers)
// and a "#B" whose k-th "#E" stands before it have no lines to grade, so they
// give no item and no log line; "#E" lines beyond the number of "#B" lines are
// ignored.
std::vector<LineRange> pairItems(const std::vector<std::string>& keyLines)
{
    if (keyLines.empty())
        return {};
    const auto begins = markerLines(keyLines, 0, keyLines.size() - 1, "#B");
    const auto ends = markerLines(keyLines, 0, keyLines.size() - 1, "#E");
    std::vector<LineRange> items;
    for (std::size_t k = 0; k < begins.size() && k < ends.size(); ++k) {
        if (ends[k] > begins[k])
            items.push_back({begins[k], ends[k]});
    }
    return items;
}

std::size_t findCheckLine(const std::vector<std::string>& keyLines, LineRange item)
{
    for (std::size_t i = item.first; i <= item.last; ++i) {
        if (beginsWithMarker(keyLines[i], "CK"))
            return i;
    }
    return std::string::npos;
}

// With more bars than the grader reads, the extra ones are text: the error
// text (or, in line mode, the line number field) runs to the end of the line.
CheckFields splitCheckLine(std::string_view line, bool lineMode)
{
    std::vector<std::size_t> bars;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|')
            bars.push_back(i);
    }
    CheckFields fields;
    fields.barCount = bars.size();
    if (bars.size() < 3)
        return fields;
    const auto between = [&](std::size_t from, std::size_t to) {
        return std::string(line.substr(from + 1, to - from - 1));
    };
    fields.fileName = between(bars[0], bars[1]);
    fields.passText = between(bars[1], bars[2]);
    if (lineMode && bars.size() >= 4) {
        fields.errorText = between(bars[2], bars[3]);
        fields.lineNumber = std::string(line.substr(bars[3] + 1));
    } else {
        fields.errorText = std::string(line.substr(bars[2] + 1));
    }
    return fields;
}

// Malformed items: a "#CDB" without a k-th "#CDE", or whose k-th "#CDE" stands
// before it, gives no alternative; surplus "#CDE" lines are ignored. An item
// left without alternatives fails.
std::vector<std::vector<std::string>> itemAlternatives(const std::vector<std::string>& keyLines,
                                                       LineRange item)
{
    const auto begins = markerLines(keyLines, item.first, item.last, "#CDB");
    const auto ends = markerLines(keyLines, item.first, item.last, "#CDE");
    std::vector<std::vector<std::string>> alternatives;
    for (std::size_t k = 0; k < begins.size() && k < ends.size(); ++k) {
        if (ends[k] < begins[k])
            continue;
        alternatives.emplace_back(keyLines.begin() + static_cast<std::ptrdiff_t>(begins[k] + 1),
                                  keyLines.begin() + static_cast<std::ptrdiff_t>(ends[k]));
    }
    return alternatives;
}

std::vector<std::string> itemFwLines(const std::vector<std::string>& keyLines, LineRange item)
{
    std::vector<std::string> fw;
    for (const std::size_t i : markerLines(keyLines, item.first, item.last, "FW"))
        fw.push_back(keyLines[i]);
    return fw;
}

}  // namespace grading
