#pragma once

// Text as the graders see it: UTF-8 from platform::cp936::toCharacters, so
// every search, cut and case change works on characters, never on the trail
// byte of a double-byte character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator::graders {

// A blank is the space alone: tabs, CR, LF and the full-width space stay.
std::string_view trimBlanks(std::string_view text);
std::string withoutBlanks(std::string_view text);
void removeBlanks(std::string& text);

// Letters to small letters by one table, the same in every locale: A to Z and
// the full-width, Greek, Cyrillic and Roman-numeral capitals that code page 936
// holds with their small forms. Every other byte stays; the length never changes.
void lowerCase(std::string& text);

// The byte offset `count` characters after `from`, at most text.size().
std::size_t skipCharacters(std::string_view text, std::size_t from, std::uint64_t count);
std::uint64_t characterCount(std::string_view text);
// The text without its first `count` characters (empty when it has fewer).
std::string_view dropCharacters(std::string_view text, std::uint64_t count);

// A whole number from -32768 to 32767, blanks around it aside: an optional
// sign and at least one digit.
std::optional<std::int16_t> wholeNumber16(std::string_view text);

// An optional sign and at least one digit, nothing else; held at
// +-(2^62) when larger.
std::optional<std::int64_t> signedDigits(std::string_view text);

}  // namespace simulator::graders
