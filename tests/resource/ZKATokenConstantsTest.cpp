#include "resource/ZKATokenConstants.h"
#include "MapServingResourceManager.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/ZKATokenConstantsInitializer.h"

#include <gtest/gtest.h>

namespace
{
using ZKATokenConstantsTest = PropertyMapTest;

TEST_F(ZKATokenConstantsTest, LooksUpTheFileWithDefaultsForWhatItLacks)
{
    ZKPropertyKey const tokensForPhoto(ZKStringToken("TokensForPhoto"));
    ZKATokenConstants constants;
    EXPECT_EQ(constants.getHeartDelta(), 10) << "before loading";
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1);
    EXPECT_EQ(constants.getTokenValue(tokensForPhoto), 0);

    MapServingResourceManager manager;
    ZKATokenConstantsInitializer{constants, manager};
    EXPECT_EQ(constants.getHeartDelta(), 10) << "without the file";
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1);

    ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
    file->setProperty(kHeartDeltaForTokenAwardToken, 25, kAllocBucketGeneral);
    file->setProperty(tokensForPhoto, 3, kAllocBucketGeneral);
    manager.maps[u"Economy/TokenConstants.pmp"] = file;
    ZKATokenConstantsInitializer{constants, manager};
    EXPECT_EQ(constants.getHeartDelta(), 25);
    EXPECT_EQ(constants.getTokensAwardedOnHeartDelta(), 1) << "not in the file";
    EXPECT_EQ(constants.getTokenValue(tokensForPhoto), 3);
    EXPECT_EQ(constants.getTokenValue(ZKPropertyKey(ZKStringToken("TokensForNothing"))), 0);
}
} // namespace
