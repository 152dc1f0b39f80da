/*
 * Checks actions that write into the record of a perception slot, raise a performance event or
 * send a message to the perceived object. A description names the animal, the slot and the values;
 * a factory or constructor turns it into an action, and execute() then acts on the record, the
 * behaviour graph or the bus. The tests look at those places afterwards. The last one runs the
 * actions where there is nothing to act on and expects a filled neighbouring record to stay as it
 * was.
 */
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/rules/ZKPerceptionInfoActionFactories.h"
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageActionFactory.h"
#include "logic/rules/ZKSetPerceptionInfoValueAction.h"

#include "core/math/ZKRuntimeRand.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUListener.h"

#include <functional>
#include <optional>

namespace
{
constexpr unsigned int kPoke = 31100;
ZKPropertyKey const kTypeKey{ZKStringToken("type")};
ZKPropertyKey const kRate{ZKStringToken("Rate")};

// Makes a plain "Poke" message; nothing for any other type.
class PokeMessages final : public IZKUMessageFactory
{
public:
    void registerMessagePrototype(unsigned int, ZKUMessage*) override {}
    // Only the overload taking a property map can build a message, so a poke that arrives must
    // have been made from the map in the action's description.
    ZKUMessage* createMessage(unsigned int) const override { return nullptr; }
    ZKUMessage* createMessage(ZKUXMLNode const&) const override { return nullptr; }
    ZKUMessage* createMessage(IZKPropertyMap const& map) const override
    {
        return map.getStringToken(kTypeKey, ZKStringToken()) == ZKStringToken("Poke") ? new ZKUMessage(kPoke)
                                                                                      : nullptr;
    }
};

// The targets of the pokes it hears.
class Pokes final : public ZKUListener
{
public:
    Pokes(IZKUMessageHandler& bus, unsigned int target) : ZKUListener(bus)
    {
        // Subscribes to one target and one type, so the count leaves out pokes sent to other
        // GUIDs. The GUID need not belong to a spawned entity.
        bus.subscribeToTargetedMessage(target, kPoke, this);
    }
    void processMessage(ZKUMessage const&) override { ++count; }
    int count = 0;
};

class ZKPerceptionInfoActionTest : public PerceptionTest
{
protected:
    // Builds the action, runs it once and destroys it. The assertion leaves only this helper when
    // it fails, not the calling test, but it does keep a null action from being executed.
    static void run(IZKActionFactory&& factory, ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        std::unique_ptr<IZKAction> const action(factory.create(description));
        ASSERT_NE(action, nullptr);
        action->execute();
    }
    // The message is a map of its own inside the description. Its "type" decides whether
    // PokeMessages builds something, so an unknown name gives an action without a message.
    ZKURefCountedPtr<IZKPropertyMap> poking(char const* type) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = about(ePerceptionInfo_Food);
        ZKURefCountedPtr<IZKPropertyMap> const message = newMap();
        message->setProperty(kTypeKey, ZKStringToken(type), kAllocBucketGeneral);
        description->setProperty(kPropMapToken, message, kAllocBucketGeneral);
        return description;
    }

    PokeMessages mMessages;
};

TEST_F(ZKPerceptionInfoActionTest, SetValueActionsSetAddOrApplyPerSecondWithinTheBounds)
{
    // Each case starts from a value of 2. Per second, 10 over a frame of 0.1 s adds 1 and gives 3,
    // or 2.5 where that is the upper bound. A plain set stores 20 despite a bound of 10. Adding 3
    // gives 5, which ends at -1 when no bounds are described. Adding -3 gives -1, raised to the
    // lower bound 0.
    struct Case
    {
        char const* name;
        bool perSecond;
        bool add;
        float value;
        // An empty bound leaves its key out of the description, so the action's own default
        // applies. That differs from describing a bound of 0.
        std::optional<float> lower;
        std::optional<float> upper;
        float expected;
    } const cases[] = {
        {"per second: a tenth of a second of 10 from 2", true, false, 10.0f, 0.0f, 10.0f, 3.0f},
        {"per second, clamped", true, false, 10.0f, 0.0f, 2.5f, 2.5f},
        {"a plain set is not clamped", false, false, 20.0f, 0.0f, 10.0f, 20.0f},
        {"added without bounds clamps to -1", false, true, 3.0f, std::nullopt, std::nullopt, -1.0f},
        {"added, raised to the lower bound", false, true, -3.0f, 0.0f, 10.0f, 0.0f},
    };
    advance(100);
    advance(100);
    // The per-second results are worked out for exactly this frame length, so a different one has
    // to stop the test before the cases mislead.
    ASSERT_FLOAT_EQ(mTime.getFrameDeltaInSeconds(), 0.1f);
    for (Case const& c : cases)
    {
        ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
        // Put back for each case, since the previous one has changed the value and the expected
        // results count from 2.
        food.activationCount = 2.0f;
        ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_Food);
        description->setProperty(kApplyValuePerSecondToken, c.perSecond, kAllocBucketGeneral);
        description->setProperty(kAddValueToCurrentToken, c.add, kAllocBucketGeneral);
        // The value goes through a table variable here; the constant is covered by the cursor
        // record further down.
        description->setProperty(kVarValueToken, kRate, kAllocBucketGeneral);
        mTable->setProperty(kRate, c.value, kAllocBucketGeneral);
        if (c.lower)
        {
            description->setProperty(kMinVarValueFloatToken, *c.lower, kAllocBucketGeneral);
        }
        if (c.upper)
        {
            description->setProperty(kMaxVarValueFloatToken, *c.upper, kAllocBucketGeneral);
        }
        ZKSetPerceptionInfoActivationCountAction(description, mTime).execute();
        EXPECT_FLOAT_EQ(food.activationCount, c.expected) << c.name;
    }

    ZKPerceptionInfo& cursor = perceive(ePerceptionInfo_Cursor);
    ZKURefCountedPtr<IZKPropertyMap> const noTable = about(ePerceptionInfo_Cursor);
    // The variable name and its table entry both remain, and kRate still holds the last case's -3.
    // Only the missing table reference makes the constant 0.25 win.
    ZKVariableTableRef::write(*noTable, nullptr);
    noTable->setProperty(kVarValueToken, kRate, kAllocBucketGeneral);
    noTable->setProperty(kVarValueFloatToken, 0.25f, kAllocBucketGeneral);
    ZKSetPerceptionInfoTimeSinceMouseOverAction(noTable, mTime).execute();
    EXPECT_EQ(cursor.timeSinceMouseOver, 0.25f) << "without a table the constant holds";
}

TEST_F(ZKPerceptionInfoActionTest, FlagsDirectionsAndTimesAreWrittenIntoTheRecord)
{
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    ZKURefCountedPtr<IZKPropertyMap> const on = about(ePerceptionInfo_Food);
    on->setProperty(kVarValueBoolToken, true, kAllocBucketGeneral);
    // Moves the clock away from 0, so that a time written into the record differs from a startup
    // time of zero.
    for (int frame = 0; frame < 3; ++frame)
    {
        advance(100);
    }
    run(ZKSetPerceptionInfoEngagedActionFactory(), on);
    EXPECT_TRUE(food.isEngagedByMe());
    EXPECT_FLOAT_EQ(food.engagedTime, mTime.getTimeSinceStartup());
    run(ZKSetPerceptionInfoIncomingObjectActionFactory(), on);
    EXPECT_TRUE(food.incoming);
    // The flag was set to true just before, so reading false proves that the action writes its
    // default instead of leaving the record alone.
    run(ZKSetPerceptionInfoIncomingObjectActionFactory(), about(ePerceptionInfo_Food));
    EXPECT_FALSE(food.incoming) << "VarValueBool defaults to false";

    ZKURefCountedPtr<IZKPropertyMap> const left = about(ePerceptionInfo_Food);
    left->setProperty(kDirectionToken, static_cast<eZKDirection>(3), kAllocBucketGeneral);
    run(ZKSetPerceptionInfoPeekDirectionActionFactory(), left);
    EXPECT_EQ(food.peekDirection, static_cast<eZKDirection>(3));

    run(ZKSetPerceptionInfoHidePointEvalTimeActionFactory(mTime), about(ePerceptionInfo_Food));
    EXPECT_FLOAT_EQ(food.hidePointEvalTime, mTime.getTimeSinceStartup());
    EXPECT_GT(food.hidePointEvalTime, 0.0f);
}

TEST_F(ZKPerceptionInfoActionTest, RandomNumbersAreFreshDrawsOfTheRuntimeGeneratorOrMinusOne)
{
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    // One action is kept for both draws, to show that the number is drawn when it executes and not
    // when it is built.
    std::unique_ptr<IZKAction> const draw(
        ZKSetPerceptionInfoRandomNumberActionFactory().create(about(ePerceptionInfo_Food)));
    // The same seed replays the same sequence. The first pass records two numbers, the second lets
    // the action draw them again. Nothing else may draw between the second srand() and the end of
    // the loop, or the values shift. Dividing by 32767 brings them into the range 0 to 1.
    ZKRuntimeRand::srand(7);
    float const expected[] = {static_cast<float>(ZKRuntimeRand::rand()) / 32767.0f,
                              static_cast<float>(ZKRuntimeRand::rand()) / 32767.0f};
    ZKRuntimeRand::srand(7);
    for (float value : expected)
    {
        draw->execute();
        EXPECT_FLOAT_EQ(food.randomNumber, value);
        EXPECT_GE(food.randomNumber, 0.0f);
        EXPECT_LE(food.randomNumber, 1.0f);
    }
    ZKURefCountedPtr<IZKPropertyMap> const reset = about(ePerceptionInfo_Food);
    reset->setProperty(kResetValueToken, true, kAllocBucketGeneral);
    run(ZKSetPerceptionInfoRandomNumberActionFactory(), reset);
    // -1 lies outside the range of the draws, so a reset cannot be taken for a drawn number.
    EXPECT_EQ(food.randomNumber, -1.0f);
}

TEST_F(ZKPerceptionInfoActionTest, APerformanceEventIsRaisedOnlyWhenTheObjectOffersOne)
{
    ZKPerceptionInfo& bed = perceive(ePerceptionInfo_Food);
    run(ZKPerceptionInfoSendPerformanceEventActionFactory(), about(ePerceptionInfo_Food));
    EXPECT_TRUE(mGraph->events.empty());
    // Only the record's event changes between the two runs. Comparing the whole list also shows
    // that the first run added nothing and the second exactly one event.
    bed.behaviorEvent = ZKStringToken("Sleep");
    run(ZKPerceptionInfoSendPerformanceEventActionFactory(), about(ePerceptionInfo_Food));
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Sleep"});
}

TEST_F(ZKPerceptionInfoActionTest, ATargetedMessageReachesOnlyALivingObject)
{
    IZKEntity& ball = spawn(2, "Ball");
    Pokes pokes(mBus, 2);
    // Nothing is spawned under GUID 99. This listener would catch a message that is still sent to
    // that number once the object is gone.
    Pokes lost(mBus, 99);
    perceive(ePerceptionInfo_Food, &ball);
    std::unique_ptr<IZKAction> const poke(
        ZKPerceptionInfoSendTargetedMessageActionFactory(mBus, mMessages).create(poking("Poke")));
    poke->execute();
    poke->execute();
    EXPECT_EQ(pokes.count, 2) << "the message built once goes at every execution";
    // createMessage() returns null for this type, yet run() requires an action. An action without
    // a message therefore exists and does nothing when executed.
    run(ZKPerceptionInfoSendTargetedMessageActionFactory(mBus, mMessages), poking("Unknown"));
    EXPECT_EQ(pokes.count, 2) << "no message was built";
    perceiveGone(ePerceptionInfo_Food);
    // The action built earlier runs again instead of a new one, which covers an object that
    // disappears between building and executing.
    poke->execute();
    EXPECT_EQ(lost.count, 0) << "the object is gone";
}

TEST_F(ZKPerceptionInfoActionTest, EveryActionOnAnEmptyOrOutOfRangeSlotOrWithoutAnAnimalDoesNothing)
{
    // Toy is the only filled slot, while poking() describes Food. A write that misses its slot or
    // ignores a missing animal would show up in this record.
    ZKPerceptionInfo& toy = perceive(ePerceptionInfo_Toy);
    toy.behaviorEvent = ZKStringToken("Play");
    ZKPerceptionInfo const before = toy;
    // Listens on the toy's own GUID, so a message sent to it by mistake is counted.
    Pokes pokes(mBus, toy.object.getGUID());
    // The factories have different types, so they are made behind their common interface, with a
    // fresh one for each run.
    std::function<IZKActionFactory*()> const factories[] = {
        [] { return new ZKSetPerceptionInfoEngagedActionFactory; },
        [] { return new ZKSetPerceptionInfoIncomingObjectActionFactory; },
        [] { return new ZKSetPerceptionInfoPeekDirectionActionFactory; },
        [] { return new ZKSetPerceptionInfoRandomNumberActionFactory; },
        [this] { return new ZKSetPerceptionInfoHidePointEvalTimeActionFactory(mTime); },
        [] { return new ZKPerceptionInfoSendPerformanceEventActionFactory; },
        [this] { return new ZKPerceptionInfoSendTargetedMessageActionFactory(mBus, mMessages); },
    };
    ZKURefCountedPtr<IZKPropertyMap> const noAnimal = poking("Poke");
    noAnimal->removeProperty(kTransientEntityHandleToken);
    // Points at the filled slot, so that the missing animal is the only thing left to stop the
    // action.
    noAnimal->setProperty(kPerceptionInfoTypeToken, ePerceptionInfo_Toy, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const beyond = poking("Poke");
    beyond->setProperty(kPerceptionInfoTypeToken, static_cast<ePerceptionInfoTypes>(40), kAllocBucketGeneral);
    for (ZKURefCountedPtr<IZKPropertyMap> const& description : {poking("Poke"), noAnimal, beyond})
    {
        for (auto const& factory : factories)
        {
            // std::move only makes the factory bind to run()'s rvalue parameter; nothing is moved
            // out of it. The temporary pointer lives until the end of the statement, so the
            // factory outlasts the call.
            run(std::move(*std::unique_ptr<IZKActionFactory>(factory())), description);
        }
        // These two actions are built directly from a description, so they cannot join the list of
        // factories.
        ZKSetPerceptionInfoActivationCountAction(description, mTime).execute();
        ZKSetPerceptionInfoTimeSinceMouseOverAction(description, mTime).execute();
    }
    EXPECT_EQ(toy.isEngagedByMe(), before.isEngagedByMe());
    EXPECT_EQ(toy.randomNumber, before.randomNumber);
    EXPECT_EQ(toy.hidePointEvalTime, before.hidePointEvalTime);
    EXPECT_EQ(toy.activationCount, before.activationCount);
    EXPECT_EQ(toy.timeSinceMouseOver, before.timeSinceMouseOver);
    EXPECT_TRUE(mGraph->events.empty());
    EXPECT_EQ(pokes.count, 0);
}
} // namespace
