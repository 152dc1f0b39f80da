// A route from the exhibit's lawn into its pond, asked of the program's own navigation manager
// once the exhibit has loaded: it crosses the shore's water bridge into the pond's circles.
#include "core/math/ZKUVector3.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavigationManager.h"
#include "navigation/ZKRouteShape.h"
#include "physics/IZKWater.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

TEST(ExhibitWaterRouteSampleDiscTest, ARouteIntoThePondCrossesTheShoresWaterBridge)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_EQ(runGameChoosingSlotZero(services, 200), 0);
    IZKSetting* const setting = services.getSettingManager().getSetting();
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->getWater(), nullptr);

    // From where the animal stands to the middle of the pond, which lies between its four circles.
    ZKUVector3 const animalSpot(2.0f, 0.0f, 1.0f);
    ZKUVector3 const pond(-8.0f, 0.0f, 8.0f);
    EXPECT_TRUE(setting->getWater()->isPointInWater(pond));
    EXPECT_FALSE(setting->getWater()->isPointInWater(animalSpot));
    ZKNavRoute route(nullptr, 1.0f, false, false);
    eNavSystemPathCodes code = kNavPathPartial;
    ASSERT_TRUE(services.getNavigation().generateRoute(animalSpot, pond, route, code, kNavShapeLand, kNavShapeWater,
                                                       0.5f, 1, ZKUVector3(0.0f, 0.0f, 1.0f), true));
    EXPECT_EQ(code, kNavPathFound);
    EXPECT_FALSE(route.isPartialRoute());
    ASSERT_FALSE(route.getRouteShapes().empty());
    EXPECT_EQ(route.getRouteShapes().front()->mType, kNavShapeLand);
    EXPECT_EQ(route.getRouteShapes().back()->mType, kNavShapeWater);
    ASSERT_EQ(route.getBridgeInfos().size(), 1u);
    ZKNavRepBridge const& bridge = *route.getBridgeInfos().front().bridge;
    EXPECT_EQ(bridge.mType, kNavBridgeWater);
    EXPECT_EQ(bridge.mFrom->mType, kNavShapeLand);
    EXPECT_EQ(bridge.mTo->mType, kNavShapeWater);
    EXPECT_EQ(services.getReportCount(), 0u);
    // A route lets go of its reservations when it ends, not when it is destroyed.
    route.setRouteState(kNavRouteFinished);
}
