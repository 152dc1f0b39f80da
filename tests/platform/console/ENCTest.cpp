/*
 * Checks conversion between UTF-8 and UTF-16 both ways, with malformed input and with too little
 * room. The lengths work in both directions: a source length of -1 stands for text that ends at
 * its terminator, and after the call the lengths tell how much was written and consumed. A null
 * output only asks for the size needed.
 */
#include "console/ENC.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Utf8Case
{
    char const* utf8;
    std::u16string utf16;
    ENCResult result;
};

TEST(ENCTest, Utf8ToUtf16)
{
    // A failing row still expects the valid text before the fault, so "x\x80y" gives "x". The
    // four-byte row becomes two units: 0x1F43C less 0x10000 is 0xF43C, which splits into 0xD83D
    // and 0xDC3C.
    Utf8Case const cases[] = {
        {"", u"", ENC_OK},
        {"abc", u"abc", ENC_OK},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", ENC_OK},
        {"\xE2\x82\xAC", u"\u20AC", ENC_OK},
        {"\xF0\x9F\x90\xBC", u"\U0001F43C", ENC_OK},
        {"a\xC3", u"a", ENC_ERR_NO_MAP_RULE},           // truncated sequence
        {"\xC0\xAF", u"", ENC_ERR_NO_MAP_RULE},         // overlong
        {"\xED\xA0\x80", u"", ENC_ERR_NO_MAP_RULE},     // encoded surrogate
        {"x\x80y", u"x", ENC_ERR_NO_MAP_RULE},          // stray continuation byte
        {"\xF4\x90\x80\x80", u"", ENC_ERR_NO_MAP_RULE}, // above U+10FFFF
    };
    for (Utf8Case const& c : cases)
    {
        char16_t out[16] = {};
        s32 srcLength = -1;
        s32 dstLength = 16;
        EXPECT_EQ(
            ENCConvertStringUtf8ToUtf16(out, &dstLength, reinterpret_cast<u8 const*>(c.utf8), &srcLength),
            c.result)
            << c.utf8;
        EXPECT_EQ(std::u16string(out, dstLength), c.utf16) << c.utf8;

        s32 countSrc = -1;
        s32 needed = 0;
        ENCConvertStringUtf8ToUtf16(nullptr, &needed, reinterpret_cast<u8 const*>(c.utf8), &countSrc);
        // The count must agree with the real conversion even for malformed rows: "a\xC3" needs 1.
        EXPECT_EQ(needed, static_cast<s32>(c.utf16.size())) << c.utf8;
    }
}

TEST(ENCTest, Utf16ToUtf8RejectsUnpairedSurrogates)
{
    char16_t const good[] = u"\u00E9\U0001F43C";
    u8 out[16] = {};
    s32 srcLength = -1;
    s32 dstLength = 16;
    EXPECT_EQ(ENCConvertStringUtf16ToUtf8(out, &dstLength, good, &srcLength), ENC_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), dstLength), "\xC3\xA9\xF0\x9F\x90\xBC");

    // A high surrogate at the end, a low one with nothing before it, and a high one followed by an
    // ordinary letter.
    for (std::u16string bad : {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
                               std::u16string{char16_t(0xD800), u'a'}})
    {
        s32 badSrc = static_cast<s32>(bad.size());
        s32 badDst = 16;
        EXPECT_EQ(ENCConvertStringUtf16ToUtf8(out, &badDst, bad.data(), &badSrc), ENC_ERR_NO_MAP_RULE);
    }
}

TEST(ENCTest, FullOutputStopsBeforeAWholeCharacter)
{
    char16_t out[2] = {};
    s32 srcLength = -1;
    s32 dstLength = 2;
    // The letter takes one of the two units and the next character needs two, so no half pair may
    // be written. Both lengths come back as 1, which leaves the source position at the first byte
    // of the character that did not fit.
    EXPECT_EQ(ENCConvertStringUtf8ToUtf16(out, &dstLength, reinterpret_cast<u8 const*>("a\xF0\x9F\x90\xBC"),
                                          &srcLength),
              ENC_ERR_NO_BUF_LEFT);
    EXPECT_EQ(dstLength, 1);
    EXPECT_EQ(srcLength, 1);
}
} // namespace
