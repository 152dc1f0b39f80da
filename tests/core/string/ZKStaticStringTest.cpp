/*
 * Checks when a string with a built-in buffer keeps its text there and when it turns to the
 * allocators. isInline decides by address. Snapshots around an inner scope show whether memory was
 * given back, because the strings are destroyed before the last comparison.
 */
#include "core/string/ZKStaticString.h"
#include "core/string/ZKStaticUnicodeString.h"

#include "StringMemorySnapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Compares addresses as bytes: the text is inline when its pointer falls within the sizeof(S)
// bytes that start at the object.
template <class S> bool isInline(S& s)
{
    auto const* buffer = reinterpret_cast<unsigned char const*>(s.data());
    auto const* object = reinterpret_cast<unsigned char const*>(&s);
    return buffer >= object && buffer < object + sizeof(S);
}

TEST(ZKStaticStringTest, ShortTextStaysInsideTheObject)
{
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    {
        ZKStaticString<16> s("fifteen chars!!");
        EXPECT_TRUE(isInline(s));
        EXPECT_EQ(s.capacity(), 16u);
        s.clear();
        s.set("again");
        s.append(" and again");
        EXPECT_TRUE(isInline(s)) << "a released inline buffer is handed out again";

        ZKStaticString<16> copy(s);
        EXPECT_TRUE(isInline(copy));
        EXPECT_STREQ(copy.c_str(), "again and again");
        ZKStaticString<16> assigned;
        assigned = copy;
        assigned = "other";
        EXPECT_TRUE(isInline(assigned));
        // The strings are still alive here, so equality means nothing was taken at all, not merely
        // that it was returned.
        EXPECT_EQ(StringMemorySnapshot::take(), before);
    }
    EXPECT_EQ(StringMemorySnapshot::take(), before);
}

TEST(ZKStaticStringTest, GrowingPastTheInlineBufferMovesToTheHeap)
{
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    {
        ZKStaticString<8> s("seven!!");
        EXPECT_TRUE(isInline(s));
        // Seven characters and the terminator fill the 8 units, so an eighth character needs a
        // ninth unit and the text has to move out.
        s.append('8');
        EXPECT_FALSE(isInline(s));
        EXPECT_STREQ(s.c_str(), "seven!!8");
        s.set(std::string(300, 'l').c_str());
        EXPECT_EQ(s.length(), 300u);

        ZKStaticString<8> const longAtOnce(std::string(40, 'x').c_str());
        EXPECT_FALSE(isInline(const_cast<ZKStaticString<8>&>(longAtOnce)));
        EXPECT_EQ(longAtOnce.length(), 40u);
    }
    EXPECT_EQ(StringMemorySnapshot::take(), before) << "the heap buffers went back";
}

TEST(ZKStaticStringTest, WideStaticStringsBehaveAlike)
{
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    {
        ZKStaticUnicodeString<8> s(u"seven!!");
        EXPECT_TRUE(isInline(s));
        s.clear();
        s.set(u"reused");
        EXPECT_TRUE(isInline(s)) << "a wide string released to null gets its inline buffer back";
        // "reused" has 6 characters. Two more make 8, and the terminator no longer fits into 8
        // units.
        s.append(u"++");
        EXPECT_FALSE(isInline(s));
        EXPECT_EQ(std::u16string(s.c_str()), u"reused++");
        ZKStaticUnicodeString<4> fromNull(static_cast<char16_t const*>(nullptr));
        EXPECT_TRUE(fromNull.isNull());
    }
    EXPECT_EQ(StringMemorySnapshot::take(), before);
}
} // namespace
