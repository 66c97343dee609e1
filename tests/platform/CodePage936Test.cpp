#include "platform/CodePage936.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using platform::codePage936ToUtf8;
using platform::cp936::fromCharacters;
using platform::cp936::toCharacters;

TEST(CodePage936, ToUtf8)
{
    EXPECT_EQ(codePage936ToUtf8("int a;\r\n"), "int a;\r\n");
    EXPECT_EQ(codePage936ToUtf8("\xD6\xD0\xCE\xC4.c"), "中文.c");
    EXPECT_EQ(codePage936ToUtf8("\x80"), "€");
    EXPECT_EQ(codePage936ToUtf8(std::string(1000, '\x80')).value_or("").size(), 3000u);
    EXPECT_EQ(codePage936ToUtf8("\xFF"), std::nullopt);
    EXPECT_EQ(codePage936ToUtf8("\xD6"), std::nullopt);
}

// The check that tells UTF-8 names from code page 936 ones.
TEST(CodePage936, WellFormedUtf8)
{
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "prog1.c", true},
        {"Chinese", "资料夹.txt", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"code page 936", "\xD6\xD0\xCE\xC4.c", false},
        {"cut short", "\xE8\xB5", false},
        {"overlong", "\xC0\xAF", false},
        {"overlong of three", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lone trail byte", "a\x81.c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isUtf8(c.bytes), c.utf8) << c.what;
}

TEST(CodePage936, CharactersOfTheCodePage)
{
    EXPECT_EQ(toCharacters("a|~\\Z"), "a|~\\Z");
    EXPECT_EQ(toCharacters("\xD6\xD0\xCE\xC4"), "中文");
    EXPECT_EQ(toCharacters("\x80"), "€");
    // Trail bytes "|", "~", "\" and a capital belong to their character.
    EXPECT_EQ(toCharacters("\x81\x7C\x81\x7E\x81\x5C\x81\x41"), "亅亊乗丄");
    EXPECT_EQ(fromCharacters("中文亅亊乗丄€"), "\xD6\xD0\xCE\xC4\x81\x7C\x81\x7E\x81\x5C\x81\x41\x80");
}

TEST(CodePage936, BytesOutsideTheCodePageBecomePrivateCharacters)
{
    // A lone byte, a lead byte before a byte that cannot trail, and a lead-trail
    // pair that the code page leaves unmapped are each one private character.
    EXPECT_EQ(toCharacters("\xFF"), "\xF4\x80\x83\xBF");  // U+1000FF
    EXPECT_EQ(toCharacters("\x81"
                           "0"),
              "\xF4\x80\x82\x81"
              "0");                                       // U+100081, "0"
    EXPECT_EQ(toCharacters("\xD6"), "\xF4\x80\x83\x96");  // a lead byte at the end
    const std::string unmapped = toCharacters("\xA2\x7C");
    EXPECT_EQ(unmapped, "\xF4\x8A\x89\xBC");  // U+10A27C: no "|" of its own
    // A character the code page lacks, and bytes that are no UTF-8.
    EXPECT_EQ(fromCharacters("😀ß"), "??");
    EXPECT_EQ(fromCharacters("\xC3"), "\xC3");
}

TEST(CodePage936, EveryByteStringComesBack)
{
    std::string singles;
    for (int b = 0; b < 256; ++b)
        singles.push_back(static_cast<char>(b));
    EXPECT_EQ(fromCharacters(toCharacters(singles)), singles);

    std::string pairs;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            pairs.push_back(static_cast<char>(lead));
            pairs.push_back(static_cast<char>(trail));
        }
    }
    EXPECT_EQ(fromCharacters(toCharacters(pairs)), pairs);

    std::mt19937 random(936);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 64; ++i)
            bytes.push_back(static_cast<char>(byte(random)));
        ASSERT_EQ(fromCharacters(toCharacters(bytes)), bytes);
    }
}
