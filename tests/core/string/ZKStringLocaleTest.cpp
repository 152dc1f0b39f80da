#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Runs the test under a process locale that writes numbers with a decimal comma. The host ships
// only the C locales, so a minimal one is compiled into a temporary folder; without the locale
// tools the test is skipped.
class DecimalCommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zk_locale_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        std::ofstream(mFolder / "comma")
            << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
               "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
               "grouping 3\nEND LC_NUMERIC\n";
        std::string const command = "localedef -c -i " + (mFolder / "comma").string() + " -f UTF-8 " +
                                    (mFolder / "comma.UTF-8").string() + " >/dev/null 2>&1";
        [[maybe_unused]] int const warnings = std::system(command.c_str());
        setenv("LOCPATH", mFolder.c_str(), 1);
        if (std::setlocale(LC_NUMERIC, "comma.UTF-8") == nullptr)
        {
            GTEST_SKIP() << "no locale with a decimal comma could be made";
        }
    }
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        std::filesystem::remove_all(mFolder);
    }

    std::filesystem::path mFolder;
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
