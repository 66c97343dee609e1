#include "platform/CodePage936.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace platform {

std::optional<std::string> codePage936ToUtf8(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    const iconv_t cd = ::iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string input(bytes);
    // No character needs more than three UTF-8 bytes, and the one-byte 0x80
    // (the euro sign) needs all three.
    std::string output(input.size() * 3 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = ::iconv(cd, &in, &inLeft, &out, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

namespace cp936 {

namespace {

constexpr char32_t privateBase = 0x100000;

bool isLead(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool isTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// The values that toCharacters gives private characters: a byte of 0x80 and
// above, or a lead byte and a trail byte.
bool isPrivateValue(char32_t value)
{
    if (value >= 0x80 && value <= 0xFF)
        return true;
    return value <= 0xFFFF && isLead(static_cast<unsigned char>(value >> 8))
           && isTrail(static_cast<unsigned char>(value & 0xFF));
}

std::size_t pairIndex(unsigned char lead, unsigned char trail)
{
    return static_cast<std::size_t>(lead - 0x81) * 191 + (trail - 0x40);
}

// The code page as tables, read from iconv once: a character per single byte
// of 0x80 and above and per lead-trail pair (0 where none), and the bytes of
// each character of the basic plane (0 where none; a single byte is below 0x100).
struct Tables {
    std::array<char32_t, 128> single{};
    std::array<char32_t, 126 * 191> pairs{};
    std::array<std::uint16_t, 0x10000> bytesOf{};

    Tables()
    {
        const iconv_t cd = ::iconv_open("UTF-32LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        const auto decodeOne = [cd](const char* bytes, std::size_t size) -> char32_t {
            char input[2];
            std::memcpy(input, bytes, size);
            unsigned char output[8];
            char* in = input;
            std::size_t inLeft = size;
            char* out = reinterpret_cast<char*>(output);
            std::size_t outLeft = sizeof output;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const std::size_t result = ::iconv(cd, &in, &inLeft, &out, &outLeft);
            if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof output - outLeft != 4)
                return 0;
            const char32_t c =
                output[0] | output[1] << 8 | output[2] << 16 | static_cast<char32_t>(output[3]) << 24;
            // Only characters of the basic plane, each with one byte form, so
            // that the way back gives the same bytes.
            return c < 0x10000 && c >= 0x80 ? c : 0;
        };
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            if (const char32_t c = decodeOne(&byte, 1); c != 0 && bytesOf[c] == 0) {
                single[b - 0x80] = c;
                bytesOf[c] = static_cast<std::uint16_t>(b);
            }
        }
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (const char32_t c = decodeOne(pair, 2); c != 0 && bytesOf[c] == 0) {
                    pairs[pairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] = c;
                    bytesOf[c] = static_cast<std::uint16_t>(lead << 8 | trail);
                }
            }
        }
        ::iconv_close(cd);
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point of the well-formed UTF-8 sequence at text[i], with its
// length; length 0 when the bytes there are no such sequence.
std::pair<char32_t, std::size_t> readUtf8(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b < 0x80)
        return {b, 1};
    if ((b & 0xE0) == 0xC0) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, c = b & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() - i < length)
        return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return {0, 0};
        c = c << 6 | (at(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

// The end of the run of bytes below 0x80 that starts at `from`.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t from)
{
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

// One byte below 0x100, else two.
void appendBytes(std::string& out, char32_t value)
{
    if (value > 0xFF)
        out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

}  // namespace

std::string toCharacters(std::string_view bytes)
{
    const Tables& t = tables();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            // Runs of ASCII, most of a source file, go across whole.
            const std::size_t end = asciiRunEnd(bytes, i);
            out.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        // A lead byte and a trail byte are one character even where the code
        // page leaves the pair unmapped, so the trail byte is never read alone.
        if (isLead(b) && i + 1 < bytes.size() && isTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t c = t.pairs[pairIndex(b, trail)];
            appendUtf8(out, c != 0 ? c : privateBase + (static_cast<char32_t>(b) << 8 | trail));
            i += 2;
            continue;
        }
        const char32_t c = t.single[b - 0x80];
        appendUtf8(out, c != 0 ? c : privateBase + b);
        ++i;
    }
    return out;
}

std::string fromCharacters(std::string_view text)
{
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto [c, length] = readUtf8(text, i);
        if (length == 0) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        i += length;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c >= privateBase && isPrivateValue(c - privateBase)) {
            appendBytes(out, c - privateBase);
        } else if (c < 0x10000 && t.bytesOf[c] != 0) {
            appendBytes(out, t.bytesOf[c]);
        } else {
            out.push_back('?');
        }
    }
    return out;
}

}  // namespace cp936

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = cp936::readUtf8(bytes, i).second;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}  // namespace platform
