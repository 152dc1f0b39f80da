/*
 * Checks that loading a transform from XML attributes replaces its earlier state, with absent or
 * empty entries taken from the identity.
 */
#include "XMLTestSupport.h"

#include "core/math/ZKUTransform.h"
#include "core/xml/ZKUXMLElement.h"

namespace
{
using ZKUTransformLoadXMLDataTest = XMLTest;

TEST_F(ZKUTransformLoadXMLDataTest, MissingElementsKeepTheIdentity)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<Transform v03='5' v11='2' v12='-1.5' v33=''/>"));
    ZKUTransform t;
    // These nines must not survive the load. Attribute digits are row and column, so v12 lands at
    // 4 * 1 + 2 = 6 in the array.
    t.setTranslation({9, 9, 9});
    t.loadXMLData(document.getFirstChild());
    float const expected[16] = {1, 0, 0, 5, 0, 2, -1.5f, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float actual[16];
    t.get(actual);
    EXPECT_EQ(std::vector<float>(actual, actual + 16), std::vector<float>(expected, expected + 16));

    ZKUXMLElement const empty("Transform");
    t.loadXMLData(&empty);
    t.get(actual);
    float identity[16];
    ZKUTransform::identity().get(identity);
    EXPECT_EQ(std::vector<float>(actual, actual + 16), std::vector<float>(identity, identity + 16));
}
} // namespace
