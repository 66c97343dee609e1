/*
 * Trims, folds, counts and skips characters in UTF-8 text and parses signed numbers, independent
 * of the locale. Only the ASCII space is a blank; tabs and full-width spaces are kept. Character
 * steps rely on telling continuation bytes from the rest, and the functions that return views
 * point into the caller's text.
 */
#include "simulator/graders/GraderText.h"

#include <algorithm>

namespace simulator::graders {

namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The small letter of a capital of the table, or the character itself.
char32_t smallLetter(char32_t c)
{
    // The small letters lie 0x20 higher in all three ranges, as U+0391 to U+03B1; U+03A2 is an
    // unassigned gap among the Greek capitals.
    if ((c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x0410 && c <= 0x042F)
        || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    if (c == 0x0401)  // Ё
        return 0x0451;
    if (c >= 0x2160 && c <= 0x2169)  // Ⅰ to Ⅹ; Ⅺ and Ⅻ have no small form in the code page
        return c + 0x10;
    return c;
}

}  // namespace

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string withoutBlanks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // min() turns "no more blanks" into the text's end; at then passes the end and the loop
        // stops.
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        result.append(text.substr(at, blank - at));
        at = blank + 1;
    }
    return result;
}

void removeBlanks(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

void lowerCase(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Bytes below 0x80 do not occur inside a multi-byte character, so this cannot hit a trail
        // byte. Four-byte and broken sequences match no branch and stay as they are.
        if (b >= 'A' && b <= 'Z') {
            text[i] = static_cast<char>(b + 32);
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() && isContinuation(text[i + 1])) {
            // Ё is D0 81, giving 0x401; its small letter 0x451 goes back as D1 91, so the lead
            // byte can change as well.
            const char32_t c = (b & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // Every capital of the table has a small letter of the same UTF-8 length.
            const char32_t small = smallLetter(c);
            text[i] = static_cast<char>(0xC0 | small >> 6);
            text[i + 1] = static_cast<char>(0x80 | (small & 0x3F));
            ++i;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < text.size() && isContinuation(text[i + 1])
                   && isContinuation(text[i + 2])) {
            const char32_t c = (b & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6
                               | (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            const char32_t small = smallLetter(c);
            text[i] = static_cast<char>(0xE0 | small >> 12);
            text[i + 1] = static_cast<char>(0x80 | (small >> 6 & 0x3F));
            text[i + 2] = static_cast<char>(0x80 | (small & 0x3F));
            i += 2;
        }
    }
}

std::size_t skipCharacters(std::string_view text, std::size_t from, std::uint64_t count)
{
    std::size_t at = from;
    while (count > 0 && at < text.size()) {
        // The first byte is taken whatever it is, so a stray continuation byte cannot stall the
        // loop.
        ++at;
        while (at < text.size() && isContinuation(text[at]))
            ++at;
        --count;
    }
    // Keeps the result fit for substr(), which throws beyond the end.
    return std::min(at, text.size());
}

std::uint64_t characterCount(std::string_view text)
{
    return static_cast<std::uint64_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

std::string_view dropCharacters(std::string_view text, std::uint64_t count)
{
    return text.substr(skipCharacters(text, 0, count));
}

std::optional<std::int64_t> signedDigits(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Long numbers stick at 2^62 instead of overflowing: up to held / 10, the next digit still
    // fits in 64 bits.
    constexpr std::int64_t held = std::int64_t{1} << 62;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The loop runs on after the cap is reached, so a later non-digit still rejects the text.
        value = value > held / 10 ? held : std::min(held, value * 10 + (c - '0'));
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> wholeNumber16(std::string_view text)
{
    // Blanks are allowed only around the number: " -5 " gives -5, "- 5" nothing. A capped value
    // falls outside the range below, like 40000.
    const auto value = signedDigits(trimBlanks(text));
    if (!value || *value < -32768 || *value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

}  // namespace simulator::graders
