/*
 * Tests a tracker that copies chosen entity properties into the game-state variables and a sound
 * player that reacts when an entity's spin axis turns. LoggingTracker receives the tracker's
 * copies, stores them and logs each key, so the log shows what was copied and in which order. For
 * the sound player, a test writes an angular velocity into the entity's physics and updates the
 * controller, and SoundRequests collects the requests sent on the bus.
 */
#include "core/message/ZKUMsg.h"
#include "entity/controller/ControllerTestSupport.h"
#include "entity/controller/ZKAngularChangeSoundPlayerControllerFactory.h"
#include "entity/controller/ZKEntityTrackerController.h"
#include "logic/AllocationCounter.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "property/PropertyTestSupport.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ZKPropertyKey const kMood{ZKStringToken("Mood")};
ZKPropertyKey const kHunger{ZKStringToken("Hunger")};
ZKPropertyKey const kMissing{ZKStringToken("NeverThere")};

// Keeps variables as the game's trackers do (a stored value takes a payload of its own type only)
// and logs every reported change by key name.
class LoggingTracker final : public IZKGameStateTracker
{
public:
    explicit LoggingTracker(ZKURefCountedPtr<IZKPropertyMap> variables) : mVariables(std::move(variables)) {}

    void loadFromPropertyMap(IZKPropertyMap const&, unsigned int) override {}
    void saveToPropertyMap(IZKPropertyMap&) override {}
    ZKURefCountedConstPtr<IZKPropertyMap> getGameStateVariables() const override { return mVariables; }
    void addOperator(IZKGameStateOperator*) override {}
    void setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value) override
    {
        // For an unknown key this is the shared null property and not a new entry, so it must not
        // be assigned to; the base-value check sends that case to the separate add.
        ZKPropertyValue& stored = (*mVariables)[key];
        if (stored.getBaseValue() != nullptr)
        {
            stored = value;
        }
        else
        {
            mVariables->addProperty(
                key, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
        }
        // Logs even when the value is the same as before, so an empty log shows that the
        // controller itself held back unchanged values.
        variableUpdated(key);
    }
    ZKURefCountedPtr<IZKPropertyMap> getNonConstGameStateVariables() override { return mVariables; }
    void variableUpdated(ZKPropertyKey const& key) override
    {
        changes.emplace_back(key.getToken().getStr().c_str());
    }

    std::vector<std::string> changes;

private:
    ZKURefCountedPtr<IZKPropertyMap> mVariables;
};

// The data keys of the sound requests made for one entity.
class SoundRequests final : public ZKUListener
{
public:
    explicit SoundRequests(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::PlaySoundFromEntityData, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked and holds because the constructor subscribes to a single message
        // type, one that carries a property map.
        auto const& request = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        keys.emplace_back(request->getPropertyKey(kEntitySoundDataKeyToken).getToken().getStr().c_str());
        guids.push_back(request->getUnsignedInt(kGUIDToken, 0u));
    }

    std::vector<std::string> keys;
    std::vector<unsigned int> guids;
};
} // namespace

class ZKEntityTrackerControllerTest : public ControllerTest
{
protected:
    ZKURefCountedConstPtr<IZKPropertyVector> track(std::initializer_list<ZKPropertyKey> keys)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (ZKPropertyKey const& key : keys)
        {
            // Keeps the order given, which the first test then finds again in the log.
            list->addProperty(kPropertyType_PropertyKey, makeValue(key));
        }
        return list;
    }
    std::unique_ptr<ZKEntityTrackerController> tracker(IZKEntity& entity, unsigned int intervalMs,
                                                       ZKURefCountedConstPtr<IZKPropertyVector> keys)
    {
        ZKEntityHandle target = handle(entity);
        return std::make_unique<ZKEntityTrackerController>(mBus, 1, mTracker, target, mTime, intervalMs,
                                                           keys);
    }

    // Declared ahead of mTracker, whose initialiser copies this pointer, as members are built in
    // order of declaration. Both then refer to the same map, so tests can seed and read it
    // directly.
    ZKURefCountedPtr<IZKPropertyMap> mVariables = newMap();
    LoggingTracker mTracker{mVariables};
};

TEST_F(ZKEntityTrackerControllerTest, CopiesOwnThenVariablePropertiesOnlyWhenTheyChange)
{
    IZKEntity& entity = spawn(7);
    entity.setProperty(kMood, 3, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> variables = newMap();
    // Mood is in both places, 3 on the entity and 99 among its variables, so the copied value
    // tells which was preferred.
    variables->setProperty(kMood, 99, kAllocBucketGeneral);
    variables->setProperty(kHunger, 0.5f, kAllocBucketGeneral);
    entity.setProperty(kEntityVariablesToken, variables, kAllocBucketGeneral);
    // Seeded to make the reset visible: the entity has this key in neither place, and the 12 has
    // to give way to null.
    mVariables->setProperty(kMissing, 12, kAllocBucketGeneral);

    auto const controller = tracker(entity, 50, track({kMood, kHunger, kMissing}));
    EXPECT_EQ(mTracker.changes, (std::vector<std::string>{"Mood", "Hunger", "NeverThere"}))
        << "copied at once";
    EXPECT_EQ(mVariables->getInt(kMood, 0), 3) << "the entity's own value first";
    EXPECT_EQ(mVariables->getFloat(kHunger, 0.0f), 0.5f);
    EXPECT_EQ(&(*mVariables)[kMissing], &ZKPropertyValue::getNullProperty()) << "absent from both: null";

    mTracker.changes.clear();
    // Five frames of 30 ms make 150 ms, three times the interval, so the silence comes from
    // unchanged values and not from waiting.
    for (int frame = 0; frame < 5; ++frame)
    {
        advance(30);
        controller->update();
    }
    EXPECT_TRUE(mTracker.changes.empty()) << "nothing changed";

    // The entity holds this same map, so the change reaches it without another setProperty() on
    // the entity.
    variables->setProperty(kHunger, 0.75f, kAllocBucketGeneral);
    advance(50);
    AllocationCounter allocations;
    controller->update();
    EXPECT_EQ(mTracker.changes, (std::vector<std::string>{"Hunger"}));
    EXPECT_EQ(mVariables->getFloat(kHunger, 0.0f), 0.75f);
    EXPECT_EQ(allocations.allocations(), 0u);
}

TEST_F(ZKEntityTrackerControllerTest, TheIntervalPacesTheCopiesAndZeroCopiesEveryFrame)
{
    struct Case
    {
        unsigned int interval;
        // The first update copies at once, which is the single copy for 1000 ms in a run of 200
        // ms. For 50 ms, counting each wait from the last copy, copies fall at 20, 80, 140 and 200
        // ms.
        int expectedCopies;
    };
    // Ten frames of 20 ms, the value changing before each.
    Case const cases[] = {{0u, 10}, {50u, 4}, {1000u, 1}};
    unsigned int guid = 10;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.interval);
        IZKEntity& entity = spawn(guid++);
        auto const controller = tracker(entity, c.interval, track({kMood}));
        // Drops the entry logged by the constructor, so that the count covers the updates alone.
        mTracker.changes.clear();
        for (int frame = 0; frame < 10; ++frame)
        {
            // A new value each frame, as an unchanged one would not be logged even when a copy is
            // due.
            entity.setProperty(kMood, frame + 100, kAllocBucketGeneral);
            advance(20);
            controller->update();
        }
        EXPECT_EQ(static_cast<int>(mTracker.changes.size()), c.expectedCopies);
    }
}

class ZKAngularChangeSoundTest : public ControllerTest
{
protected:
    ZKURefCountedPtr<IZKPropertyMap> describe(float minChange)
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        // The stored value is itself a property key, which the controller passes on in its request
        // under the same token.
        description->setProperty(kEntitySoundDataKeyToken, ZKPropertyKey(ZKStringToken("SpinSound")),
                                 kAllocBucketGeneral);
        description->setProperty(kMinChangeToken, minChange, kAllocBucketGeneral);
        return description;
    }

    ZKAngularChangeSoundPlayerControllerFactory mFactory{mGUIDs, mErrors};
    SoundRequests mRequests{mBus};
};

TEST_F(ZKAngularChangeSoundTest, PlaysWhenTheSpinAxisTurnsFarEnough)
{
    struct Case
    {
        char const* what;
        std::vector<ZKUVector3> spins;
        int expectedSounds;
    };
    // With x as the last axis, -x has cosine -1 and the quarter turn 0, both below 0.25, so they
    // play. The small turn to (2, 0.2, 0) has 2 / sqrt(4.04), about 0.995, and stays silent.
    ZKUVector3 const x{2.0f, 0.0f, 0.0f};
    // Rest has no axis, so it neither plays nor replaces the remembered one: in x, rest, x the
    // last step compares x with x.
    ZKUVector3 const rest{};
    // MinChange 0.5: a turn plays when its cosine is below 0.25.
    Case const cases[] = {
        {"the first spin", {x}, 1},
        {"v then -v", {x, x * -1.0f}, 2},
        {"always at rest", {rest, rest, rest}, 0},
        {"rest keeps the last axis", {x, rest, x}, 1},
        {"a quarter turn", {x, {0.0f, 3.0f, 0.0f}}, 2},
        {"a small turn", {x, {2.0f, 0.2f, 0.0f}}, 1},
    };
    unsigned int guid = 10;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        IZKEntity& entity = spawn(guid++);
        // Built anew per case, so no axis is carried over and the first spin, with nothing to be
        // compared to, plays.
        auto const controller = make(mFactory, entity, describe(0.5f));
        ASSERT_NE(controller, nullptr);
        // The guids are left alone. Both lists grow together, so guids.back() still belongs to
        // keys.back() whenever keys is not empty.
        mRequests.keys.clear();
        for (ZKUVector3 const& spin : c.spins)
        {
            physicsOf(entity).angularVelocity = spin;
            controller->update();
        }
        EXPECT_EQ(static_cast<int>(mRequests.keys.size()), c.expectedSounds);
        if (!mRequests.keys.empty())
        {
            EXPECT_EQ(mRequests.keys.back(), "SpinSound");
            EXPECT_EQ(mRequests.guids.back(), entity.getId());
        }
    }
}

TEST_F(ZKAngularChangeSoundTest, DeclinesWithoutItsKeysOrABody)
{
    IZKEntity& entity = spawn(7);
    ZKURefCountedPtr<IZKPropertyMap> noKey = describe(0.5f);
    noKey->removeProperty(kEntitySoundDataKeyToken);
    ZKURefCountedPtr<IZKPropertyMap> noChange = describe(0.5f);
    noChange->removeProperty(kMinChangeToken);
    EXPECT_EQ(make(mFactory, entity, noKey), nullptr);
    EXPECT_EQ(make(mFactory, entity, noChange), nullptr);
    // Taken away last, so that the two refusals above concern an entity that still has its body.
    entity.removeProperty(kPhysicsComponentToken);
    EXPECT_EQ(make(mFactory, entity, describe(0.5f)), nullptr);
    // Comparing the whole list also checks that each refusal was reported once and in the order of
    // the calls.
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "An angular-change sound player without \"EntitySoundDataKey\" is not made.",
                  "An angular-change sound player without \"MinChange\" is not made.",
                  "An angular-change sound player for an entity without a physics component is not made."}));
}
