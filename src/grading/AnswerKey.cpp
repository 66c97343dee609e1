#include "grading/AnswerKey.h"

#include "grading/ByteText.h"

#include <algorithm>

namespace grading {

namespace {

enum class Marker { None, Begin, End, Check, AltBegin, AltEnd, Fw };

// No line begins with two markers: the long ones start "#C", which neither
// "#B" nor "#E" does.
Marker markerOf(std::string_view line)
{
    if (beginsWithMarker(line, "#B"))
        return Marker::Begin;
    if (beginsWithMarker(line, "#E"))
        return Marker::End;
    if (beginsWithMarker(line, "CK"))
        return Marker::Check;
    if (beginsWithMarker(line, "#CDB"))
        return Marker::AltBegin;
    if (beginsWithMarker(line, "#CDE"))
        return Marker::AltEnd;
    if (beginsWithMarker(line, "FW"))
        return Marker::Fw;
    return Marker::None;
}

// How many of the sorted positions lie in the range: [first, second) as indexes.
std::pair<std::size_t, std::size_t> within(const std::vector<std::size_t>& positions, LineRange range)
{
    const auto from = std::lower_bound(positions.begin(), positions.end(), range.first);
    const auto to = std::upper_bound(from, positions.end(), range.last);
    return {static_cast<std::size_t>(from - positions.begin()), static_cast<std::size_t>(to - positions.begin())};
}

}  // namespace

// Malformed keys: a "#B" without a k-th "#E" (the key ran out of end markers)
// and a "#B" whose k-th "#E" stands before it have no lines to grade, so they
// give no item and no log line; "#E" lines beyond the number of "#B" lines are
// ignored.
KeyIndex::KeyIndex(const std::vector<std::string>& keyLines)
{
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::size_t> checks;
    for (std::size_t i = 0; i < keyLines.size(); ++i) {
        switch (markerOf(keyLines[i])) {
        case Marker::Begin: begins.push_back(i); break;
        case Marker::End: ends.push_back(i); break;
        case Marker::Check: checks.push_back(i); break;
        case Marker::AltBegin: m_altBegins.push_back(i); break;
        case Marker::AltEnd: m_altEnds.push_back(i); break;
        case Marker::Fw: m_fwLines.push_back(i); break;
        case Marker::None: break;
        }
    }
    for (std::size_t k = 0; k < begins.size() && k < ends.size(); ++k) {
        if (ends[k] > begins[k])
            m_items.push_back({begins[k], ends[k]});
    }
    m_nextCheck.assign(keyLines.size() + 1, std::string::npos);
    for (std::size_t i = keyLines.size(), c = checks.size(); i-- > 0;) {
        if (c > 0 && checks[c - 1] == i)
            --c;
        m_nextCheck[i] = c < checks.size() ? checks[c] : std::string::npos;
    }
}

std::size_t KeyIndex::checkLine(LineRange item) const
{
    const std::size_t line = m_nextCheck[item.first];
    return line <= item.last ? line : std::string::npos;
}

ItemAlternatives KeyIndex::alternatives(LineRange item) const
{
    const auto [beginFrom, beginTo] = within(m_altBegins, item);
    const auto [endFrom, endTo] = within(m_altEnds, item);
    return {beginFrom, endFrom, std::min(beginTo - beginFrom, endTo - endFrom)};
}

std::pair<std::size_t, std::size_t> KeyIndex::fwLinesOf(LineRange item) const
{
    return within(m_fwLines, item);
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

}  // namespace grading
