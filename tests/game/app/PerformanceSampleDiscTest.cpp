// The program's own loop on the baked sample disc: the exhibit's animal perceives the scratching
// post's performance point. Driven through the program's services, a performance there at full
// play need pays the point's heart to the economy and the sample task, and the animal's collisions,
// those of its proxy in the world and one handed to its physics component, reach its
// collision-callback manager, which broadcasts each as "ObjectCollision".
#include "ai/JVRCollisionCallbackManager.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
struct PerformanceClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        return PumpingSAL::update();
    }
    unsigned int now = 0;
};

// Keeps the exhibit's animal and counts the messages of the performance and the collisions.
class PerformanceWatch : public ZKUListener
{
public:
    explicit PerformanceWatch(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : {ZKAMsg::EntityAddedToWorld, ZKAMsg::EarnedHearts, ZKAMsg::StartPerformance,
                                        ZKAMsg::EndPerformance, ZKUMsg::ObjectCollision, ZKAMsg::TrackedBehavior})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        ++counts[type];
        if (type == ZKAMsg::TrackedBehavior)
        {
            // Only the solicit that follows a performance; a glance down at the ground ahead is
            // tracked too, whenever the animal's path meets a change of terrain.
            auto const* const event = static_cast<ZKPropertyMapMessage const&>(message)
                                          .getVal()
                                          ->getPropertyPointerConst<ZKAttentionEventTypes::eAttentionEvents>(
                                              kAttentionEventTypeToken);
            solicitsTracked += event != nullptr && *event == ZKAttentionEventTypes::kWantSolicit ? 1 : 0;
        }
        if (type == ZKAMsg::EarnedHearts)
        {
            hearts += static_cast<ZKPropertyMapMessage const&>(message).getVal()->getInt(kIntValueToken, 0);
        }
        auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
        IZKEntity const* const entity = added != nullptr ? added->getEntity().getConst() : nullptr;
        if (type == ZKAMsg::EntityAddedToWorld && entity != nullptr && entity->getName() == ZKStringToken("Animal"))
        {
            animal = added->getEntity();
        }
    }
    ZKEntityHandle animal;
    std::map<unsigned int, int> counts;
    int hearts = 0;
    int solicitsTracked = 0;
};
} // namespace

TEST(PerformanceSampleDiscTest, APerformanceAtTheScratchingPostPaysItsHeartAndCollisionsGoOut)
{
    SampleDiscServices start;
    PerformanceClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        IZKUMessageHandler& bus = services.getMessageHandler();
        PerformanceWatch watch(bus);

        OSStandInSetFrameLimit(300);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);

        IZKEntity* const animal = watch.animal.operator->();
        ASSERT_NE(animal, nullptr);
        // Each round of the state tree performed at the point and then solicited, tracked; the last
        // round may still be under way when the run stops.
        int const started = watch.counts[ZKAMsg::StartPerformance];
        int const ended = watch.counts[ZKAMsg::EndPerformance];
        EXPECT_GE(ended, 1);
        EXPECT_TRUE(started == ended || started == ended + 1) << started << " started, " << ended << " ended";
        EXPECT_EQ(watch.solicitsTracked, ended);

        // The point the animal attends, as its perception filled it from the disc.
        auto const perception =
            animal->getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
        ZKPerceptionInfo const* const point = perception->getPerceptionInfo(ePerceptionInfo_PerformancePoint);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->behaviorEvent, ZKStringToken("Scratch"));
        EXPECT_EQ(point->heartReward, 1);
        EXPECT_EQ(point->needSatisfied, ZKNeedTypeEnum::kPlay);

        // At full play need the one heart is paid whole, to the economy and the sample task.
        auto const table = animal->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
        table->setProperty(kPlayNeedToken, 1.0f, kAllocBucketGeneral);
        IZKGameStateTracker const& global = *services.getTaskSystem().getGameStateTracker(kDataSourceTypeGlobal);
        ZKPropertyKey const heartsEarned(ZKStringToken("SampleHeartsEarned"));
        int const earnedBefore = global.getVariable(heartsEarned, 0);
        watch.hearts = 0;
        bus.dispatchTargetedMessage(watch.animal.getGUID(), ZKUMessage(JVRMsg::InitiatePerformance));
        EXPECT_TRUE(point->isEngagedByMe());
        EXPECT_TRUE(animal->getBool(kCheckPerformanceInteractionToken, false));
        bus.dispatchTargetedMessage(watch.animal.getGUID(), ZKUMessage(JVRMsg::TerminatePerformance));
        EXPECT_FALSE(point->isEngagedByMe());
        EXPECT_EQ(watch.hearts, 1);
        EXPECT_EQ(global.getVariable(heartsEarned, 0), earnedBefore + 1);

        // The animal's collision-callback manager stands on it, registered with its physics
        // component, and broadcasts a collision of the animal once as "ObjectCollision".
        JVRCollisionCallbackManager* const manager = JVRCollisionCallbackManager::of(*animal);
        ASSERT_NE(manager, nullptr);
        IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*animal);
        ASSERT_NE(physics, nullptr);
        EXPECT_TRUE(physics->hasCollisionCallback(manager));
        int const collisionsBefore = watch.counts[ZKUMsg::ObjectCollision];
        EXPECT_GT(collisionsBefore, 0) << "the animal's contacts in the world went out already";
        ZKUMsgCollision bump(ZKUMsg::CollisionDetected);
        bump.getFirstParty().mEntity = point->parent;
        bump.getSecondParty().mEntity = watch.animal;
        physics->handleCollision(bump);
        EXPECT_EQ(watch.counts[ZKUMsg::ObjectCollision], collisionsBefore + 1);
    }
    SAL::setInstance(&start.sal);
}
