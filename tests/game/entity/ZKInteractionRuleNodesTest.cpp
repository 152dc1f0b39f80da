// The rule nodes of interactions on an animal's perception: the interaction message with its own
// mark and achievement events, the existence test over the setting's interactions, and the
// distance beyond the camera's tool plane.
#include "logic/rules/PerceptionTestSupport.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "entity/SettingFakes.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/entity/QXInteractionManager.h"
#include "logic/rules/ZKInteractionExistenceComparisonFactory.h"
#include "logic/rules/ZKToolPlaneDistanceComparison.h"
#include "logic/rules/ZKToolPlaneDistanceComparisonFactory.h"
#include "logic/tasks/ZKSendInteractionMessageActionFactory.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRPerspectiveCamera.h"
#include "resource/eArithmeticTestType.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using ZKEntityInteractionType::kClaim;
using ZKEntityInteractionType::kNone;
using ZKEntityInteractionType::kUse;

// What the interaction messages and achievement events said, one line each: the message and the
// second entity's GUID ("-" for none).
class InteractionLog final : public ZKUListener
{
public:
    // Subscribes for the whole life of the log, so a test creates it before executing the actions
    // it wants recorded. The bus must outlive the log, because the destructor unsubscribes from
    // it.
    explicit InteractionLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : types())
        {
            bus.subscribeToMessage(type, this);
        }
    }
    ~InteractionLog() override
    {
        for (unsigned int const type : types())
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    // Turns each message into text at once, so nothing of the message is kept after the call. The
    // cast is unchecked: it relies on every type listed in types() being sent as a
    // ZKPropertyMapMessage. The last branch of the name chain takes whatever is left, so a type
    // added to types() needs its own branch here or it is logged as "EndPerformance".
    void processMessage(ZKUMessage const& message) override
    {
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        unsigned int const type = message.getTypeId();
        std::string line = type == ZKAMsg::BeginEntityInteraction       ? "Begin"
                           : type == ZKAMsg::InterruptEntityInteraction ? "Interrupt"
                           : type == ZKAMsg::EndEntityInteraction       ? "End"
                           : type == ZKAMsg::StartPerformance           ? "StartPerformance"
                                                                        : "EndPerformance";
        // Achievement events are logged by name alone, so an expected line for them carries no
        // entity, kind or frame mark.
        if (type == ZKAMsg::StartPerformance || type == ZKAMsg::EndPerformance)
        {
            lines.push_back(line);
            return;
        }
        ZKEntityHandle const& second = map.getEntityHandle(kSecondEntityToken, ZKEntityHandle::Null);
        line += " " + (second.isValid() ? std::to_string(second.getGUID()) : std::string("-"));
        line +=
            " by " + std::to_string(map.getEntityHandle(kFirstEntityToken, ZKEntityHandle::Null).getGUID());
        // A message without an interaction type shows as "kind -1", which keeps a missing entry
        // apart from a real kind. A full line reads like "Begin 7 by 1 kind 1 once", for second
        // entity 7 and first entity 1.
        line += " kind " + std::to_string(map.getInt(kEntityInteractionTypeToken, -1));
        line += map.getBool(kSingleFrameToken, false) ? " once" : "";
        lines.push_back(line);
    }

    std::vector<std::string> lines;

private:
    // Shared by constructor and destructor, so that every subscription is matched by an
    // unsubscription.
    static std::vector<unsigned int> types()
    {
        return {ZKAMsg::BeginEntityInteraction, ZKAMsg::InterruptEntityInteraction,
                ZKAMsg::EndEntityInteraction, ZKAMsg::StartPerformance, ZKAMsg::EndPerformance};
    }
};

// A setting that offers nothing but its interaction manager; the rule nodes tested here get null
// or empty answers for everything else. It does not own the manager.
class SettingWithInteractions final : public IZKSetting
{
public:
    explicit SettingWithInteractions(IZKInteractionManager* interactions) : mInteractions(interactions) {}
    IZKEntityMgr* getEntityManager() const override { return nullptr; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return {}; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKInteractionManager* getInteractionManager() const override { return mInteractions; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }

private:
    IZKInteractionManager* mInteractions;
};

// Hands out whichever camera the test last assigned, without owning it; null stands for having no
// camera.
class OneCamera final : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return camera; }
    ZKRCamera* camera = nullptr;
};

// Joins the perception fixture to a setting with a real interaction manager and to the two
// factories. Tests clear mSettings.setting to see how a node behaves without a setting.
class ZKInteractionRuleNodesTest : public PerceptionTest
{
protected:
    ZKInteractionRuleNodesTest() { mSettings.setting = &mSetting; }

    ZKEntityHandle handle(IZKEntity& entity) { return ZKEntityHandle(&entity, &mManager); }
    // An interaction message action of the phase about the object in the Food slot.
    std::unique_ptr<IZKAction> message(ZKInteractionMessageType::eInteractionMessageType phase,
                                       ePerceptionInfoTypes slot = ePerceptionInfo_Food)
    {
        // The description starts with the entity it is about, which the factory requires, but with
        // no slot of its own. The slot that matters is written below as the second entity's type.
        ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_None);
        description->setProperty(kEntityInteractionMessageTypeToken, phase, kAllocBucketGeneral);
        description->setProperty(kEntityInteractionTypeToken, kUse, kAllocBucketGeneral);
        description->setProperty(kSecondEntityTypeToken, slot, kAllocBucketGeneral);
        // Makes the " once" at the end of the logged lines, which shows that the flag travels from
        // the description into the message.
        description->setProperty(kSingleFrameToken, true, kAllocBucketGeneral);
        return std::unique_ptr<IZKAction>(mActions.create(description));
    }

    // Declared ahead of the factories, which hold its address, so it is destroyed after them.
    RecordingErrorHandler mErrors;
    QXInteractionManager mInteractions;
    SettingWithInteractions mSetting{&mInteractions};
    FakeSettingManager mSettings;
    ZKSendInteractionMessageActionFactory mActions{mBus, &mErrors};
    ZKInteractionExistenceComparisonFactory mExistence{mSettings, &mErrors};
};

TEST_F(ZKInteractionRuleNodesTest, AnInteractionMessageNamesTheObjectInItsSlotAndMarksItAsOwn)
{
    InteractionLog log(mBus);
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    std::unique_ptr<IZKAction> const begin = message(ZKInteractionMessageType::kBegin);
    std::unique_ptr<IZKAction> const end = message(ZKInteractionMessageType::kEnd);
    std::unique_ptr<IZKAction> const interrupt = message(ZKInteractionMessageType::kInterrupt);
    ASSERT_TRUE(begin && end && interrupt);
    // Taken while the slot is still filled, since the expected lines are compared after it has
    // been emptied.
    std::string const object = std::to_string(food.object.getGUID());

    // The three actions were built once and are run repeatedly against the same record. Begin sets
    // the own mark, while interrupt and end each clear it, so a second begin is needed before end
    // can be checked.
    begin->execute();
    EXPECT_TRUE(food.ownInteraction);
    interrupt->execute();
    EXPECT_FALSE(food.ownInteraction);
    begin->execute();
    end->execute();
    EXPECT_FALSE(food.ownInteraction);
    // The slot empties: the next message names no one, not the object of the run before.
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, nullptr);
    begin->execute();
    // The achievement event comes before its interaction message in each pair. Four runs with an
    // object give eight lines; the fifth, with the slot empty, gives only "Begin -", because no
    // performance starts without an object.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "StartPerformance", "Begin " + object + " by 1 kind 1 once", "EndPerformance",
                             "Interrupt " + object + " by 1 kind 1 once", "StartPerformance",
                             "Begin " + object + " by 1 kind 1 once", "EndPerformance",
                             "End " + object + " by 1 kind 1 once", "Begin - by 1 kind 1 once"}));

    // A performance point's interaction is announced without an achievement event.
    log.lines.clear();
    // The record's type is set as well as its slot, so both say performance point.
    perceive(ePerceptionInfo_PerformancePoint).type = ePerceptionInfo_PerformancePoint;
    message(ZKInteractionMessageType::kBegin, ePerceptionInfo_PerformancePoint)->execute();
    // Stops the test here if nothing was logged, as front() on an empty vector is undefined.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines.front().starts_with("Begin "));
}

// Each description lacks one required entry and has the others, so each report can be traced to a
// single cause. The map without an entity goes to both factories, as both need a live one.
TEST_F(ZKInteractionRuleNodesTest, DescriptionsWithoutTheirRequiredEntriesBuildNothingAndAreReported)
{
    ZKURefCountedPtr<IZKPropertyMap> const noPhase = about(ePerceptionInfo_Food);
    noPhase->setProperty(kEntityInteractionTypeToken, kUse, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const noKind = about(ePerceptionInfo_Food);
    noKind->setProperty(kEntityInteractionMessageTypeToken, ZKInteractionMessageType::kEnd,
                        kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const noEntity = newMap();
    noEntity->setProperty(kEntityInteractionTypeToken, kUse, kAllocBucketGeneral);
    noEntity->setProperty(kEntityInteractionMessageTypeToken, ZKInteractionMessageType::kEnd,
                          kAllocBucketGeneral);
    EXPECT_EQ(mActions.create(noPhase), nullptr);
    EXPECT_EQ(mActions.create(noKind), nullptr);
    EXPECT_EQ(mActions.create(noEntity), nullptr);
    EXPECT_EQ(mExistence.create(noEntity), nullptr);
    // Reports are compared in the order of the create calls above, so moving one of those calls
    // means moving its report too.
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Rules: \"SendInteractionMessage\" without \"EntityInteractionMessageType\"; built nothing",
                  "Rules: \"SendInteractionMessage\" without \"EntityInteractionType\"; built nothing",
                  "Rules: \"SendInteractionMessage\" without a live \"TransientEntityHandle\"; built nothing",
                  "Rules: \"InteractionExistenceComparison\" without a live \"TransientEntityHandle\"; built "
                  "nothing"}));
}

TEST_F(ZKInteractionRuleNodesTest, AnInteractionExistsWithTheObjectUnlessItIsAClaimOrTheAnimalsOwn)
{
    IZKEntity& other = spawn(2, "Other");
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    // Builds a fresh comparison for each question and expects existence to be true. A description
    // that fails to build also answers false, so the check for empty reports at the end of the
    // test is what keeps the false results meaningful.
    auto const exists = [&](ZKEntityInteractionType::eInteractionType kind, bool includeMine)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_Food);
        description->setProperty(kEntityInteractionTypeToken, kind, kAllocBucketGeneral);
        description->setProperty(kIncludeMyInteractionToken, includeMine, kAllocBucketGeneral);
        description->setProperty(kTestValueBoolToken, true, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const test(mExistence.create(description));
        return test != nullptr && test->compare();
    };
    // Claims never count.
    IZKEntityInteraction* const claim = mInteractions.add(handle(mAnimal), food.object, kClaim);
    IZKEntityInteraction* const claimed = mInteractions.add(handle(other), food.object, kClaim);
    EXPECT_FALSE(exists(kClaim, true));
    EXPECT_FALSE(exists(kNone, true));
    // Both claims are gone before the next cases, which leaves the use added below as the only
    // interaction on the object.
    mInteractions.remove(claim);
    mInteractions.remove(claimed);

    mInteractions.add(handle(mAnimal), food.object, kUse);
    struct Case
    {
        ZKEntityInteractionType::eInteractionType kind;
        bool includeMine;
        bool announced;
        bool exists;
    };
    // The only interaction is the animal's own use. Unannounced, it counts for kUse and for kNone,
    // which matches whatever kind is there, but not for kEat. Once announced, kNone leaves it out
    // unless includeMine is set. The last case shows that asking for kUse by name still finds it,
    // announced and with includeMine false.
    for (Case const& c :
         {Case{kUse, false, false, true}, Case{ZKEntityInteractionType::kEat, false, false, false},
          Case{kNone, false, false, true}, Case{kNone, false, true, false}, Case{kNone, true, true, true},
          Case{kUse, false, true, true}})
    {
        // Ownership is judged by this mark on the perception record: the same interaction gives
        // true or false for kNone depending on it.
        food.ownInteraction = c.announced;
        EXPECT_EQ(exists(c.kind, c.includeMine), c.exists) << c.kind << c.includeMine << c.announced;
    }

    // An empty slot, or no interactions in the setting, make none; expecting none is then true.
    ZKURefCountedPtr<IZKPropertyMap> const none = about(ePerceptionInfo_Toy);
    // No expected value is given, so the comparison expects no interaction. The kind is left out
    // too, and the description still builds.
    std::unique_ptr<IZKComparison> const expectingNone(mExistence.create(none));
    ASSERT_NE(expectingNone, nullptr);
    EXPECT_TRUE(expectingNone->compare());
    mSettings.setting = nullptr;
    // Asks the same as the last case, which was true with the same mark and interaction in place,
    // so only the missing setting can make it false.
    EXPECT_FALSE(exists(kUse, false));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKInteractionRuleNodesTest, TheToolPlaneDistanceIsTheCameraDistanceBeyondTheToolPlane)
{
    OneCamera cameras;
    ZKToolPlaneDistanceComparisonFactory factory(mSettings, cameras, mTime, &mErrors);
    // Asks whether the distance is greater than the threshold. Two thresholds close on either side
    // of a value pin it down without the test reading the distance itself.
    auto const beyond = [&](float threshold)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_None);
        description->setProperty(kTestValueFloatToken, threshold, kAllocBucketGeneral);
        description->setProperty(kArithmeticTestTypeToken, kTestGreaterThan, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const test(factory.create(description));
        EXPECT_NE(test, nullptr);
        return test != nullptr && test->compare();
    };
    // Without a camera, or without a camera record, it is 1000.
    EXPECT_TRUE(beyond(999.0f));
    // Together with the line above, this places the fallback between 999 and 1000.5.
    EXPECT_FALSE(beyond(1000.5f));
    ZKRPerspectiveCamera camera;
    cameras.camera = &camera;
    // A camera alone is not enough: with no record in the Camera slot the distance stays at the
    // fallback.
    EXPECT_TRUE(beyond(999.0f));
    // 10 from the camera, whose tool plane lies at a description's default depth, 4.5.
    perceive(ePerceptionInfo_Camera).distanceSq = 100.0f;
    // The record holds a squared distance, so 100 gives 10, and 10 - 4.5 = 5.5. That is greater
    // than 5.4 but not than 5.6.
    EXPECT_TRUE(beyond(5.4f));
    EXPECT_FALSE(beyond(5.6f));
    mSettings.setting = nullptr;
    // The camera and its record are both still there, and 5.5 would fail against 999, so a true
    // answer means that the fallback is used again.
    EXPECT_TRUE(beyond(999.0f)) << "no setting, no camera";
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace
