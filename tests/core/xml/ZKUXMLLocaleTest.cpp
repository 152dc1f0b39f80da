#include "XMLTestSupport.h"

#include "core/xml/ZKUXMLElement.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// Runs under a process locale with a decimal comma, compiled into a temporary folder (the host
// ships only the C locales); skipped without the locale tools.
class ZKUXMLLocaleTest : public XMLTest
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zk_xml_locale_XXXXXX";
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

TEST_F(ZKUXMLLocaleTest, NumbersAreReadAndWrittenInTheCLocale)
{
    ASSERT_EQ(std::atof("2,5"), 2.5) << "the process locale is in force";
    ZKUXMLElement e("e");
    e.setAttributeFloat("f", 2.5f);
    EXPECT_STREQ(e.getAttr("f", nullptr), "2.500000");
    e.setAttributeFloatSTLVector("v", {0.5f, 3});
    EXPECT_STREQ(e.getAttr("v", nullptr), "0.500000 3");

    e.setAttribute("f", "1.25");
    EXPECT_EQ(e.getAttrFloat("f", 0), 1.25f);
    e.setAttribute("u", "7.9");
    EXPECT_EQ(e.getAttrUInt("u", 0), 7u);
    float out[2];
    int count = 0;
    e.getAttrFloatVector("v", out, count, 2);
    EXPECT_EQ(out[0], 0.5f);
    std::vector<float> list;
    e.getAttrFloatSTLVector("v", list);
    EXPECT_EQ(list, (std::vector<float>{0.5f, 3}));
}
} // namespace
