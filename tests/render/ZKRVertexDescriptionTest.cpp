/*
 * Pins how vertex layouts are assembled: components are pushed one by one, packed without gaps,
 * and turned into a device declaration on the first request. The size follows a push at once,
 * while the flags and the declaration come only from building. The device is never initialised
 * here, as building a declaration does not need it.
 */
#include "render/ZKRVertexDescription.h"
#include "render/ZKRVertComponents.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALVertexDescriptionWii.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZKRVertexComponentDesc, ElementSizesByType)
{
    // Indexed by the numeric type value, so the order of the enum matters; types 14 and 15, like
    // -1 below, have size 0.
    unsigned int const sizes[] = {4, 8, 12, 16, 4, 4, 4, 6, 6, 3, 3, 8, 2, 2, 0, 0};
    for (int type = 0; type < 16; ++type)
    {
        EXPECT_EQ(ZKRVertexComponentDesc::sizeofVertexFieldType(static_cast<eRALVertexComponentType>(type)),
                  sizes[type])
            << type;
    }
    EXPECT_EQ(ZKRVertexComponentDesc::sizeofVertexFieldType(static_cast<eRALVertexComponentType>(-1)), 0u);
    // Two calls give the same pointer, so the description is one shared object.
    EXPECT_EQ(ZKRVertComponentNormal::description(), ZKRVertComponentNormal::description());
    EXPECT_EQ(ZKRVertComponentTexCoords2::description()->getSemantic(),
              kRALVertexComponentSemantic_TexCoord2);
}

class ZKRVertexDescriptionTest : public ::testing::Test
{
protected:
    RALDeviceWii mDevice{nullptr};
};

TEST_F(ZKRVertexDescriptionTest, ComponentsArePackedAndDeclaredOnceOnFirstUse)
{
    ZKRVertexDescription description;
    description.pushComponent(ZKRVertComponentPosition::description());
    description.pushComponent(ZKRVertComponentNormal::description());
    description.pushComponent(ZKRVertComponentTexCoords0::description());
    EXPECT_EQ(description.getVertexSize(), 32u);
    EXPECT_EQ(description.getFlags(), 0);

    auto* declared = static_cast<RALVertexDescriptionWii*>(description.getRALDescription(mDevice));
    ASSERT_NE(declared, nullptr);
    ASSERT_EQ(declared->getComponents().size(), 3u);
    // Position takes 12 bytes and the normal 12 more, so the coordinates start at 24 and their 8
    // bytes end at 32.
    EXPECT_EQ(declared->getComponents()[1].offset, 12u);
    EXPECT_EQ(declared->getComponents()[2].offset, 24u);
    EXPECT_EQ(description.getFlags(), ZKRVertexDescription::kFlagNormal);

    // A push after the declaration exists grows the size to 36, but the cached declaration keeps
    // three components, so push everything before the first getRALDescription.
    description.pushComponent(ZKRVertComponentColor0::description());
    EXPECT_EQ(description.getVertexSize(), 36u);
    EXPECT_EQ(description.getRALDescription(mDevice), declared);
    EXPECT_EQ(declared->getComponents().size(), 3u);
}

TEST_F(ZKRVertexDescriptionTest, FlagsFollowTheDeclaration)
{
    struct Case
    {
        std::initializer_list<ZKRVertexComponentDesc const*> components;
        unsigned char flags;
    };
    // Position adds no flag, and an empty description still builds, with flags 0.
    Case const cases[] = {
        {{}, 0},
        {{ZKRVertComponentPosition::description(), ZKRVertComponentTangent::description()},
         ZKRVertexDescription::kFlagTangent},
        {{ZKRVertComponentPosition::description(), ZKRVertComponentNormal::description(),
          ZKRVertComponentTangent::description(), ZKRVertComponentBinormal::description()},
         ZKRVertexDescription::kFlagNormal | ZKRVertexDescription::kFlagTangent |
             ZKRVertexDescription::kFlagBinormal},
    };
    for (Case const& c : cases)
    {
        ZKRVertexDescription description;
        for (ZKRVertexComponentDesc const* component : c.components)
        {
            description.pushComponent(component);
        }
        EXPECT_TRUE(description.constructDeclaration(mDevice));
        EXPECT_EQ(description.getFlags(), c.flags);
    }
}
} // namespace
