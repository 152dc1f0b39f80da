/*
 * Checks that the string classes write and read numbers with a decimal point while the process
 * locale uses a decimal comma. The fixture enters that locale before the test and skips it where
 * none can be made. The test formats 2.5 with snprintf at both ends, first to prove that the comma
 * is in force and then to prove that the string calls did not change the locale.
 */
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
class DecimalCommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!mLocale.enter())
            GTEST_SKIP() << "no locale with a decimal comma could be made";
    }

    DecimalCommaLocale mLocale;
};

TEST_F(DecimalCommaLocaleTest, NumbersAreWrittenAndReadInTheCLocale)
{
    char hostText[16];
    std::snprintf(hostText, sizeof(hostText), "%.1f", 2.5);
    ASSERT_STREQ(hostText, "2,5") << "the process locale is in force";

    ZKString s;
    s.printf("%.2f", 2.5);
    EXPECT_STREQ(s.c_str(), "2.50");
    s.set(2.5f);
    EXPECT_STREQ(s.c_str(), "2.500000");
    EXPECT_FLOAT_EQ(ZKString("2.5").getFloat(), 2.5f);
    EXPECT_DOUBLE_EQ(ZKString("0.125").getDouble(), 0.125);

    ZKStringToken token;
    token.setFloat(0.5f);
    EXPECT_TRUE(token == "0.500000");

    ZKUnicodeString wide;
    wide.printf(u"%.1f", 2.5);
    EXPECT_EQ(std::u16string(wide.c_str()), u"2.5");

    std::snprintf(hostText, sizeof(hostText), "%.1f", 2.5);
    EXPECT_STREQ(hostText, "2,5") << "the process locale is left as it was";
}
} // namespace
