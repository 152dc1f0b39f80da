// The game's gestures: the world-touch table, the touch mode's togglers, attack play's chains
// against the attacker's size, and the bottle.
#include "ai/JVRMsg.h"
#include "core/message/ZKUMessage.h"
#include "entity/ZKEntity.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXAttackAnimalHandler.h"
#include "game/tools/QXBottle.h"
#include "game/tools/QXOnCursorTouchHandler.h"
#include "game/tools/QXOnCursorTouchInitializer.h"
#include "game/tools/QXTouchModeTouchHandler.h"
#include "game/tools/QXWorldTouchFactoryWii.h"
#include "input/InputTestSupport.h"
#include "input/IZKSwipeEvaluator.h"
#include "input/IZKTouch.h"
#include "input/ZKInteractableEntityProperty.h"
#include "input/ZKInteractionResponse.h"
#include "input/SwipeTestSupport.h"
#include "input/ZKASwipe.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ZKURefCountedPtr<IZKPropertyMap> gestureMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The swipe points along +x, so it counts as horizontal and never as vertical, and strength is the
// one thing a test varies. Evaluators are tried on it directly, and the scripted detectors report
// the same kind of swipe.
ZKASwipe gestureSwipe(float strength)
{
    ZKASwipe swipe;
    swipe.strength = strength;
    swipe.direction = ZKUVector3(1.0f, 0.0f, 0.0f);
    return swipe;
}

// Detectors that find one swipe of the given strength whenever armed.
struct GestureSwipes
{
    // Unarmed at first, so a detector stays quiet until its test assigns both values, as in {6.0f,
    // true}.
    float strength = 0.0f;
    bool armed = false;
};

// Keeps a reference to the factory's script and no copy, so a test can arm the detectors or change
// the strength after they have been created. The factory must therefore outlive the detectors it
// made.
class GestureDetector : public IZKSwipeDetector
{
public:
    explicit GestureDetector(GestureSwipes& swipes) : mSwipes(swipes) {}
    // Nothing to forget: an armed detector finds a new swipe at each update, reset or not. That
    // makes one check or update of a handler count as one swipe in the tests below.
    void reset() override {}
    void update(Swipes& swipes) override
    {
        if (mSwipes.armed)
            swipes.push_back(gestureSwipe(mSwipes.strength));
    }
    bool predictSwipeInProgress(ZKASwipe&) const override { return false; }

private:
    GestureSwipes& mSwipes;
};

// The console's factory, with scripted detectors.
class GestureFactory : public QXWorldTouchFactoryWii
{
public:
    GestureFactory(IZKSettingManager const& settings, IZKUResourceManager& resources, IZKUMessageHandler& bus)
        : QXWorldTouchFactoryWii(settings, resources, bus)
    {
    }
    // Replaces just the creation of detectors, so the touches and evaluators built around them are
    // still the console factory's own. The factory keeps no pointer to what it returns.
    IZKSwipeDetector* createSwipeDetector(IIALInputState const&, IZKUTimekeeper const&,
                                          ZKURefCountedConstPtr<IZKPropertyMap> const&) const override
    {
        return new GestureDetector(swipes);
    }

    // Mutable because createSwipeDetector is const, yet has to hand out a reference through which
    // the script can be changed and read later.
    mutable GestureSwipes swipes;
};

class GestureSettings : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

// Counts how often it is run and ignores the map it is given. The tests use it as the reaction to
// a gesture, so its count is the number of gestures that got through.
class GestureCount final : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap&) override { ++count; }
    int count = 0;
};

// The factory, the input state and the clock here are passed to each handler under test. A test
// then arms factory.swipes and updates the handler, and reads the outcome from a GestureCount, a
// results map or the log of the bus.
class QXGestureToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the test body runs, because handlers subscribe under these ids as they are
        // built. The bottle's two ids also appear as text, "91" and "92", in the log of the bus.
        QXMessageTypes::SetAttackingEntity = 90;
        JVRMsg::BottleActivated = 91;
        JVRMsg::BottleDeactivated = 92;
    }

    InputTestBus bus;
    GestureSettings settings;
    NullResourceManager resources;
    // Must stay below the three members it is built from, since members are constructed in the
    // order of their declaration.
    GestureFactory factory{settings, resources, bus};
    ZKAInputState input;
    SwipeTestClock clock;
};

TEST_F(QXGestureToolsTest, TheTouchTableComesInItsOrderWithTheStrengthsOfItsSubMaps)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = gestureMap();
    ZKURefCountedPtr<IZKPropertyMap> const horizontal = gestureMap();
    // The limit sits in the sub-map for horizontal chains and not in the outer map. The evaluator
    // checks below show that it reaches the horizontal test and leaves the plain one at 0.
    horizontal->setProperty(kMinSwipeStrengthToken, 5.0f, kAllocBucketGeneral);
    config->setProperty(kHorizontalChainDescToken, horizontal, kAllocBucketGeneral);
    IZKTouchInitializer::Touches touches;
    IZKTouchInitializer::Evaluators evaluators;
    factory.createTouches(input, clock, config, touches, evaluators);
    std::vector<std::string> names;
    for (ZKWorldTouch const& touch : touches)
        names.push_back(touch.interaction.getName().getToken().getStr().c_str());
    // The order is part of the contract here: touches[3] below is taken to be "HorizontalSwipe" by
    // its place in this list.
    EXPECT_EQ(names, (std::vector<std::string>{"PullAwayFromScreen", "Swipe", "HorizontalChain", "HorizontalSwipe",
                                                "VerticalChain", "DirectionlessChain", "DownwardVerticalSwipe",
                                                "HorizontalChainEnded"}));
    // Horizontal, vertical, downward, then the plain strength test; only the horizontal ones have
    // a strength of their own, the directionless one, without its sub-map, takes 0.
    ASSERT_EQ(evaluators.size(), 4u);
    // The limit itself does not pass: with a minimum of 5, a strength of 5.0 is refused and 5.5
    // accepted.
    EXPECT_FALSE(evaluators[0]->evaluateSwipe(gestureSwipe(5.0f)));
    EXPECT_TRUE(evaluators[0]->evaluateSwipe(gestureSwipe(5.5f)));
    EXPECT_FALSE(evaluators[1]->evaluateSwipe(gestureSwipe(5.5f))) << "sideways is not vertical";
    EXPECT_TRUE(evaluators[3]->evaluateSwipe(gestureSwipe(0.1f)));
    EXPECT_EQ(factory.getPlatformActionButton(), IALButton::Wii_A);
    EXPECT_EQ(factory.getPlatformSecondaryButton(), IALButton::Wii_B);

    // A swipe strong enough for the horizontal swipe reaches it.
    factory.swipes = {6.0f, true};
    clock.now = 5.0f;
    ZKURefCountedPtr<IZKPropertyMap> const results = gestureMap();
    // A plain swipe needs no chain, so the first check already succeeds. It also writes the
    // strength of the swipe, 6, into the results map for whoever reacts to it.
    EXPECT_TRUE(touches[3].touch->checkTouchHappened(results));
    EXPECT_EQ(results->getPropertyConst<float>(kSwipeMagnitudeToken), 6.0f);
    // Both lists hold bare pointers that nothing else in this test frees, so the test deletes the
    // touches and then the evaluators.
    for (ZKWorldTouch const& touch : touches)
        delete touch.touch;
    for (IZKSwipeEvaluator* evaluator : evaluators)
        delete evaluator;
}

TEST_F(QXGestureToolsTest, WhatRidesOnTheCursorAnswersOneChainOfSwipesAboveItsStrength)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = gestureMap();
    // A minimum length of 1 still takes two swipes: the first check below returns false and the
    // second true. The timeout of 10 leaves room for both, as the clock is not moved between them.
    config->setProperty(kMinChainLengthToken, 1, kAllocBucketGeneral);
    config->setProperty(kTimeoutToken, 10.0f, kAllocBucketGeneral);
    IZKTouchInitializer::Touches touches;
    IZKTouchInitializer::Evaluators evaluators;
    // The initializer is a temporary and is gone after this statement, while the touch and the
    // evaluator it filled in are used further on.
    QXOnCursorTouchInitializer(factory, input, clock, config).initializeTouches(touches, evaluators);
    // Both sizes are asserted, not just expected, because index 0 of each list is read without
    // another check.
    ASSERT_EQ(touches.size(), 1u);
    ASSERT_EQ(evaluators.size(), 1u);
    EXPECT_EQ(touches[0].interaction, ZKInteractionType(ZKStringToken("DirectionlessChain")));
    // The default strength, 0.01, lets the gentlest swipe count; the chain's keys are the file's.
    EXPECT_FALSE(evaluators[0]->evaluateSwipe(gestureSwipe(0.01f)));
    EXPECT_TRUE(evaluators[0]->evaluateSwipe(gestureSwipe(0.02f)));
    factory.swipes = {0.02f, true};
    ZKURefCountedPtr<IZKPropertyMap> const results = gestureMap();
    EXPECT_FALSE(touches[0].touch->checkTouchHappened(results));
    EXPECT_TRUE(touches[0].touch->checkTouchHappened(results));
    delete touches[0].touch;
    delete evaluators[0];
}

// The chain reaches the entity the tracker holds when the handler becomes active, as the
// "DirectionlessChain" interaction of the "OnCursor" mode.
TEST_F(QXGestureToolsTest, AChainOfSwipesReachesTheEntityOnTheCursor)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = gestureMap();
    config->setProperty(kMinChainLengthToken, 1, kAllocBucketGeneral);
    config->setProperty(kTimeoutToken, 10.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<GestureCount> const chains(new GestureCount);
    ZKURefCountedPtr<IZKPropertyMap> const response = gestureMap();
    response->setProperty(kinteractionTypeToken, ZKIdentifier(ZKStringToken("OnCursor")), kAllocBucketGeneral);
    // The response is looked up by the name of the interaction, so this key must spell the touch's
    // name exactly. The pointer is converted to the operator's base type because a reader asks for
    // the property as that type.
    response->setProperty(ZKPropertyKey(ZKStringToken("DirectionlessChain")),
                          ZKURefCountedPtr<IZKPropertyMapOperator>(chains), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKInteractableEntityProperty> const interactable(new ZKInteractableEntityProperty);
    interactable->addResponse(new ZKInteractionResponse(response));
    ZKURefCountedPtr<IZKPropertyMap> const carried = gestureMap();
    carried->setProperty(kInteractableToken, interactable, kAllocBucketGeneral);
    carried->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(carried));
    ZKEntityTracker tracker(settings);
    QXOnCursorTouchHandler handler(input, factory, clock, config, 0, nullptr, tracker);
    factory.swipes = {0.02f, true};
    // Nothing is carried yet: the chain happens for nobody.
    handler.activate();
    // Two updates are enough for a chain of this length, as the test above shows. A count of 0
    // therefore means that a chain found nobody, and not that it was still too short.
    handler.update();
    handler.update();
    EXPECT_EQ(chains->count, 0);
    tracker.setEntity(entity.get());
    // Putting the entity into the tracker is not enough. The handler takes its target when it is
    // activated, so without this call it would go on with none.
    handler.activate();
    handler.update();
    // Exactly 1: the chain from before the entity was there is not delivered late.
    EXPECT_EQ(chains->count, 1);
}

TEST_F(QXGestureToolsTest, TheTouchTogglerIsNamedOrTheActionButton)
{
    EXPECT_EQ(QXTouchModeTouchHandler::selectTouchToggler(ZKStringToken("ActionButton")), 0);
    EXPECT_EQ(QXTouchModeTouchHandler::selectTouchToggler(ZKStringToken("SecondaryButton")), 1);
    // A name that is not known falls back to 0, the same answer as for "ActionButton", so a
    // misspelt setting still leaves a button that works.
    EXPECT_EQ(QXTouchModeTouchHandler::selectTouchToggler(ZKStringToken("Nose")), 0);
}

TEST_F(QXGestureToolsTest, AttackChainsGrowWithTheAttackersSizeAndEachFullOneRunsTheOperator)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = gestureMap();
    ZKURefCountedPtr<GestureCount> const fended(new GestureCount);
    // The handler's config and the test share one counter: the pointer is wrapped again under the
    // operator's base type, and the count stays readable through fended.
    config->setProperty(kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(fended.get()), kAllocBucketGeneral);
    // The scripted swipes have strength 6 and pass this minimum of 5. The clock is never moved in
    // this test, so the timeout cannot break a chain either.
    config->setProperty(kMinSwipeStrengthToken, 5.0f, kAllocBucketGeneral);
    config->setProperty(kTimeoutToken, 10.0f, kAllocBucketGeneral);
    QXAttackAnimalHandler handler(bus, factory, clock, input, config);
    factory.swipes = {6.0f, true};

    // Swipes before an attacker is named do nothing.
    for (int i = 0; i < 5; ++i)
        handler.update();
    // Five updates are more than the longest chain among the cases below, which is 3, so the 0
    // cannot come from a chain that was merely unfinished.
    EXPECT_EQ(fended->count, 0);

    // The last field is the number of swipes the chain is expected to take. The floats before it
    // are the inputs from which the handler has to work that number out.
    struct Case
    {
        char const* name;
        bool baby;
        float scale, minimum, maximum, modifier;
        int swipes;
    };
    // The sizes as a share of their range are 0, 1, 0, 0 and 1. The baby, for instance, gives (0.5
    // - 0.25) / (0.5 - 0.25) = 1 and needs 3 swipes like the largest adult, though its scale is
    // below the smallest adult's.
    Case const cases[] = {
        {"an adult at its smallest", false, 1.0f, 1.0f, 2.0f, 1.0f, 2},
        {"an adult at its largest", false, 2.0f, 1.0f, 2.0f, 1.0f, 3},
        {"a small modifier still needs a chain", false, 1.0f, 1.0f, 2.0f, 0.2f, 2},
        {"equal bounds", false, 1.5f, 1.5f, 1.5f, 1.0f, 2},
        {"a baby at its largest", true, 0.5f, 0.25f, 0.5f, 1.0f, 3},
    };
    for (Case const& c : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = gestureMap();
        map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        map->setProperty(kIsBabyAnimalToken, c.baby, kAllocBucketGeneral);
        map->setProperty(kEntityScaleToken, c.scale, kAllocBucketGeneral);
        // Only the pair of bounds for the animal's own age is set. A handler that read the other
        // pair would find no bounds and miss the expected share.
        map->setProperty(c.baby ? kBabyAnimalMinScaleToken : kAdultAnimalMinScaleToken, c.minimum, kAllocBucketGeneral);
        map->setProperty(c.baby ? kBabyAnimalMaxScaleToken : kAdultAnimalMaxScaleToken, c.maximum, kAllocBucketGeneral);
        map->setProperty(kAttackSwipeCountModifierToken, c.modifier, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const animal(new ZKEntity(map));
        ZKURefCountedPtr<IZKPropertyMap> const attack = gestureMap();
        attack->setProperty(kFirstEntityToken, ZKEntityHandle(animal.get(), nullptr), kAllocBucketGeneral);
        // This message is what names the attacker. The handler takes the animal's size from it, so
        // the checks after it already apply to the new case.
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SetAttackingEntity, attack));
        // Equal bounds would make the expected value itself 0 / 0, so the test sets 0 for that
        // case by hand, which is also what the handler must return.
        EXPECT_FLOAT_EQ(handler.determineAnimalScaleAsPercentage(),
                        c.maximum == c.minimum ? 0.0f : (c.scale - c.minimum) / (c.maximum - c.minimum))
            << c.name;
        // Two full chains, each run to the swipe that completes it.
        for (int chain = 1; chain <= 2; ++chain)
        {
            for (int swipe = 1; swipe < c.swipes; ++swipe)
                handler.update();
            EXPECT_EQ(fended->count, chain - 1) << c.name;
            // The swipe that completes the chain. With 3 swipes, updates 1 and 2 leave the count
            // alone and the third raises it; the second chain needs updates 4 to 6, so a full
            // chain starts the counting over.
            handler.update();
            EXPECT_EQ(fended->count, chain) << c.name;
        }
        // The counter is shared by all cases and has to go back to 0. The chain itself needs no
        // such step, because the last update of a case has just completed one.
        fended->count = 0;
    }
}

TEST_F(QXGestureToolsTest, TheBottleIsHeldUpAndPutDownOncePerActivation)
{
    QXBottle bottle(bus);
    bottle.activate();
    // Two updates between activation and deactivation add nothing to the log, so the messages mark
    // the start and the end of holding and are not repeated each frame.
    bottle.update();
    bottle.update();
    bottle.deactivate();
    EXPECT_EQ(bus.log, (std::vector<std::string>{"91", "92"}));
}
} // namespace
