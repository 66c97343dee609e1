#pragma once

// Code page 936 without Qt (glibc iconv, "GBK"), for the layers that must not
// link Qt: the grading libraries and Quillex's graders.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code page 936 bytes as UTF-8; nothing when the bytes are not valid in that
// code page.
std::optional<std::string> codePage936ToUtf8(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate or
// value past U+10FFFF). Most code page 936 text is not, but a fair share of
// it is: 学习 (D1 A7 CF B0) reads as "ѧϰ".
bool isUtf8(std::string_view bytes);

namespace cp936 {

// Any bytes as characters, one to one and back. The result is UTF-8 text: each
// code page 936 character becomes its own code point (so a trail byte such as
// "|", "~", "\" or a capital never stands alone), and each byte or lead-trail
// pair that the code page does not map becomes a private character
// U+100000 + its value (U+100080..U+1000FF, U+108140..U+10FEFE).
// fromCharacters(toCharacters(b)) == b for every b.
std::string toCharacters(std::string_view bytes);

// Back to bytes. A private character gives its bytes again; a character that
// code page 936 cannot hold becomes "?", and a byte that is no UTF-8 stays as
// it is.
std::string fromCharacters(std::string_view text);

}  // namespace cp936

}  // namespace platform
