#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace grading {

// Code page 936 bytes as UTF-8 (glibc iconv, "GBK"); nothing when the bytes
// are not valid in that code page.
std::optional<std::string> codePage936ToUtf8(std::string_view bytes);

}  // namespace grading
