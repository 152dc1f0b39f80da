/*
 * Checks that attribute numbers keep their decimal point, both written and read, while the process
 * locale uses a comma.
 */
#include "XMLTestSupport.h"
#include "support/DecimalCommaLocale.h"

#include "core/xml/ZKUXMLElement.h"

#include <cstdio>
#include <cstdlib>

namespace
{
class ZKUXMLLocaleTest : public XMLTest
{
protected:
    void SetUp() override
    {
        // The base fixture does its work in its constructor, so this override needs no call to it.
        if (!mLocale.enter())
            GTEST_SKIP() << "no locale with a decimal comma could be made";
    }

    DecimalCommaLocale mLocale;
};

TEST_F(ZKUXMLLocaleTest, NumbersAreReadAndWrittenInTheCLocale)
{
    // If atof did not accept the comma here, the checks below would prove nothing about the
    // locale.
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
