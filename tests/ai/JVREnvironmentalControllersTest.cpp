// The ground ahead of a moving animal: a drop seen by two samplings in a row becomes the attention
// event UpcomingTerrainChange, then five quiet seconds; a standing animal never samples.
#include "InnerStateTestSupport.h"
#include "ai/JVREnvironmentalAnalysisController.h"
#include "ai/JVREnvironmentalResponseController.h"
#include "core/message/ZKUMsg.h"
#include "physics/PhysicsTestSupport.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

namespace
{
// Counts the terrain messages and the attention events the animal gets, by kind.
class EnvironmentLog : public ZKUListener
{
public:
    EnvironmentLog(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        bus.subscribeToTargetedMessage(animal, ZKUMsg::ApproachingTerrtainVertDown, this);
        bus.subscribeToTargetedMessage(animal, ZKAMsg::AttentionEventGenerated, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::ApproachingTerrtainVertDown)
        {
            ++drops;
            return;
        }
        ZKURefCountedPtr<IZKPropertyMap> const event =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        events.push_back(event->getInt(kAttentionEventTypeToken, -1));
    }
    int drops = 0;
    std::vector<int> events;
};

class JVREnvironmentalControllersTest : public PhysicsTest
{
protected:
    JVREnvironmentalControllersTest()
    {
        mAnimal.setWorldTransform(facingX(), false);
        mTable->setProperty(kCurrentlyMovingToken, false, kAllocBucketGeneral);
    }
    static ZKUTransform facingX()
    {
        ZKUTransform world;
        world.setCol(0, {0, 0, -1});
        world.setCol(1, {0, 1, 0});
        world.setCol(2, {1, 0, 0});
        // The probes land a third of a metre into each metre of ground.
        world.setTranslation({-0.2f, 0, 0});
        return world;
    }
    // Ground one unit long, centred at x, its top at the height.
    void addGround(float centreX, float top)
    {
        hkpRigidBody* const ground =
            addBox({centreX, top - 0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
        ground->addProperty(kSurfaceTypeProperty, hkpPropertyValue(1));
    }
    // Seconds of frames of 0.1 s.
    void run(IZKUpdateable& controller, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i)
        {
            controller.update();
            mStep.update();
        }
    }

    IZKEntity& mAnimal = spawn(1, "Animal");
    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
    InnerStateClock mStep;
    EnvironmentLog mLog{mBus, 1};
    RecordingReportWriter mLines;
    JVREnvironmentalResponseController mResponse{ZKEntityHandle(&mAnimal, &mManager), mBus, &mLines};
};

TEST_F(JVREnvironmentalControllersTest, ADropAheadIsReportedAtTheSecondAgreeingSamplingThenNotForFiveSeconds)
{
    // Level ground under the animal and the first metre ahead, then half a metre lower.
    for (int i = -2; i <= 1; ++i)
    {
        addGround(static_cast<float>(i), 0.0f);
    }
    for (int i = 2; i <= 6; ++i)
    {
        addGround(static_cast<float>(i), -0.5f);
    }
    JVREnvironmentalAnalysisController analysis(mStep, ZKEntityHandle(&mAnimal, &mManager), *mTable, mBus,
                                                *mWorld.getWorld(), mManager);
    run(analysis, 10.0f);
    EXPECT_EQ(mLog.drops, 0) << "standing still";
    mTable->setProperty(kCurrentlyMovingToken, true, kAllocBucketGeneral);
    // The first moving frame samples; the sampling a second later agrees and reports.
    run(analysis, 0.1f);
    EXPECT_EQ(mLog.drops, 0);
    run(analysis, 1.2f);
    EXPECT_EQ(mLog.drops, 1);
    EXPECT_EQ(mLog.events, std::vector<int>{ZKAttentionEventTypes::kUpcomingTerrainChange});
    EXPECT_EQ(mLines.lines, std::vector<std::string>{"AI Animal: terrain change ahead"});
    run(analysis, 4.8f);
    EXPECT_EQ(mLog.drops, 1) << "quiet after a report";
    run(analysis, 0.5f);
    EXPECT_EQ(mLog.drops, 2) << "still ahead once the quiet is over";
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(JVREnvironmentalControllersTest, LevelGroundIsNoChangeAndARiseFromDataIsTheSameEvent)
{
    for (int i = -2; i <= 6; ++i)
    {
        addGround(static_cast<float>(i), 0.0f);
    }
    JVREnvironmentalAnalysisController analysis(mStep, ZKEntityHandle(&mAnimal, &mManager), *mTable, mBus,
                                                *mWorld.getWorld(), mManager);
    mTable->setProperty(kCurrentlyMovingToken, true, kAllocBucketGeneral);
    run(analysis, 10.0f);
    EXPECT_EQ(mLog.drops, 0);
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKUMsg::ApproachingTerrtainVertUp));
    EXPECT_EQ(mLog.events, std::vector<int>{ZKAttentionEventTypes::kUpcomingTerrainChange});
}
} // namespace
