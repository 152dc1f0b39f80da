#include "ResourceMessageTest.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/message/ZKAMsg.h"
#include "resource/ZKAResourceSystemState.h"
#include "resource/ZKRawResourceBuffer.h"
#include "resource/ZKStartupLocation.h"
#include "resource/eArithmeticTestType.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ZKAEnumDescriptionsTest, NamesAndValuesOfEachTable)
{
    struct Case
    {
        ZKUPropertyEnumDesc const& desc;
        char const* name;
        int value;
    };
    for (Case const& c :
         {Case{ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc(), "LessThan", 0},
          Case{ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc(), "GreaterThanOrEqual", 3},
          Case{ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc(), "NotEqual", 5},
          Case{ZKUPropertyTraits<eControllerType>::getEnumDesc(), "NoController", 0},
          Case{ZKUPropertyTraits<eControllerType>::getEnumDesc(), "Behavior", 3},
          Case{ZKUPropertyTraits<eControllerType>::getEnumDesc(), "FixedPhysicsConstraint", 6},
          Case{ZKUPropertyTraits<eMotionType>::getEnumDesc(), "None", 0},
          Case{ZKUPropertyTraits<eMotionType>::getEnumDesc(), "Keyframed", 3}})
    {
        ZKUPropertyEnumDesc::EnumValue const* const byName = c.desc.findEntryFromEnumName(c.name);
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(byName->value, c.value) << c.name;
        EXPECT_STREQ(c.desc.findEntryFromEnumValue(c.value)->name, c.name);
    }
    EXPECT_EQ(ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc().getNumEnumValues(), 6u);
    EXPECT_EQ(ZKUPropertyTraits<eControllerType>::getEnumDesc().getNumEnumValues(), 6u);
    EXPECT_EQ(ZKUPropertyTraits<eMotionType>::getEnumDesc().getNumEnumValues(), 4u);
    EXPECT_EQ(ZKUPropertyTraits<eControllerType>::getEnumDesc().findEntryFromEnumValue(2), nullptr);
}

using ZKAResourceSystemStateTest = ResourceMessageTest;

TEST_F(ZKAResourceSystemStateTest, FollowsTheSimulationMessages)
{
    ZKAResourceSystemState state(mBus);
    EXPECT_EQ(state.getState(), 1);
    struct Step
    {
        unsigned int type;
        int state;
    };
    for (Step const& step :
         {Step{ZKAMsg::StopGameSimulation, 0}, Step{ZKAMsg::StopGameSimulation, 0}, Step{ZKAMsg::EnterZoo, 0},
          Step{ZKAMsg::StartGameSimulation, 1}, Step{ZKAMsg::StartGameSimulation, 1}})
    {
        mBus.dispatchMessage(ZKUMessage(step.type));
        EXPECT_EQ(state.getState(), step.state);
    }
}

TEST_F(ZKAResourceSystemStateTest, StartupSettingIsStoredLowerCased)
{
    ZKStartupLocation location;
    location.setSettingName(ZKString("ZooHub_Main"));
    EXPECT_EQ(location.getSettingName(), ZKUnicodeStringToken(u"zoohub_main"));
    EXPECT_TRUE(location.isValid());
}

TEST(ZKRawResourceBufferTest, OutlivesTheCallersReference)
{
    unsigned char bytes[] = {1, 2, 3, 4, 5};
    ZKAInMemoryByteStream file(bytes, sizeof bytes);
    ZKURefCountedPtr<ZKRawResource> resource(new ZKRawResource(ZKUResourceName(u"thumb.jpg")));
    ASSERT_TRUE(resource->load(file, kAllocBucketGeneral));

    ZKRawResourceBuffer buffer(resource);
    resource.release();

    ASSERT_EQ(buffer.getSize(), 5u);
    EXPECT_EQ(std::string(buffer.getData(), buffer.getData() + 5), std::string(bytes, bytes + 5));
}
} // namespace
