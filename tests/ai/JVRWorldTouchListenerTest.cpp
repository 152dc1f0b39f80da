// The player's touches on the world as the animals learn of them: which proxy a touch moves, how
// many touches of the last two seconds it counts, which touches are ignored, sub-locations of a
// touched object, built entities, and a proxy the disc lacks.
#include "PerceptionTestSupport.h"
#include "ai/JVRWorldTouchListener.h"
#include "ai/JVRWorldTouchMessage.h"
#include "core/math/IZKTimeProvider.h"
#include "entity/IZKEntityCollector.h"
#include "entity/IZKEntityOperator.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Millisecond clock that moves only when a test writes ms. It starts at 1000, not 0, and mGameTime
// is built with that same value.
class TouchTestTime final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return ms; }
    unsigned int ms = 1000;
};

// Holds the entities attached to its owner.
class TouchTestAttachments final : public IZKEntityAttachmentComponent
{
public:
    IZKAttachment* getFirstAttachment(ZKStringToken const&) override { return nullptr; }
    IZKAttachment* getFirstAttachment(IZKAttachment::AttachmentSystemType) override { return nullptr; }
    void addAttachment(IZKAttachment*) override {}
    bool dropAttachment(IZKAttachment*, bool) override { return false; }
    void collectEntitiesAttachedTo(IZKEntityCollector& collector) override
    {
        for (IZKEntity* const entity : attached)
        {
            collector.add(entity);
        }
    }
    void notifyEntityAddedToWorld() override {}
    void notifyEntityRemovedFromWorld() override {}
    void destroyAllAttachments() override {}
    std::vector<IZKEntity*> attached;
};

// Accepts the entities named "Bench".
class TouchTestInteractable final : public IZKEntityOperator
{
public:
    bool operateOnEnt(IZKEntity& entity) override { return entity.getName() == ZKStringToken("Bench"); }
};

// GUID of the proxy and the touch count taken from one announcement. The defaulted equality lets a
// test compare whole logs, so an extra or missing touch fails as well as a wrong one.
struct Touched
{
    unsigned int guid;
    int count;
    bool operator==(Touched const&) const = default;
};

class TouchedLog final : public ZKUListener
{
public:
    explicit TouchedLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(JVRMsg::WorldWasTouched, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The downcast is unchecked. It holds because the constructor subscribes to
        // WorldWasTouched alone, so a further subscription here would need a check of the type
        // first.
        auto const& touch = static_cast<JVRWorldTouchMessage const&>(message);
        touches.push_back({touch.getGUID(), touch.getValue()});
    }
    std::vector<Touched> touches;
};

class JVRWorldTouchListenerTest : public PerceptionTest
{
protected:
    // The returned reference lasts until the next call, which replaces the listener. The new one
    // is built before the old one is destroyed, so both are on the bus for a moment. A fresh
    // listener ignores taps until activate() is called.
    JVRWorldTouchListener& listen(IZKEntityOperator* interactable = nullptr)
    {
        mListener = std::make_unique<JVRWorldTouchListener>(mBus, setting, mGameTime, mErrors, interactable);
        return *mListener;
    }
    void activate() { mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated)); }
    // A tap at the point; a negative magnitude leaves "SwipeMagnitude" out.
    void tap(ZKUVector3 const& at, float magnitude = -1.0f, unsigned int guid = 0, bool animalClick = false)
    {
        Map const map = newMap();
        ZKUTransform where;
        where.setTranslation(at);
        map->setProperty(kClickTransformToken, where, kAllocBucketGeneral);
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(u"Rocks"), kAllocBucketGeneral);
        // Leaving the property out is a case of its own, not the same as a magnitude of 0: the
        // listener must then treat the tap as a light touch.
        if (magnitude >= 0.0f)
        {
            map->setProperty(kSwipeMagnitudeToken, magnitude, kAllocBucketGeneral);
        }
        // GUID 0 stands for a tap that hit no object, so the property is left out.
        if (guid != 0)
        {
            map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        }
        if (animalClick)
        {
            map->setProperty(kAnimalClickToken, true, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::WorldWasTapped, map));
    }
    // Game time on by whole frames of at most 100 ms.
    void advance(unsigned int ms)
    {
        // The step is taken off only after the body has run, so both minimums see the same ms and
        // the subtraction cannot wrap below zero. For example, 250 runs as 100, 100 and 50, with a
        // timekeeper update after each step.
        for (; ms > 0; ms -= std::min(ms, 100u))
        {
            mTime.ms += std::min(ms, 100u);
            mGameTime.update();
        }
    }
    // The handle must resolve to an entity, as there is no null check. Tests call it only once the
    // proxies have been made by activation.
    static ZKUVector3 placeOf(ZKEntityHandle const& proxy) { return proxy.getConst()->getWorldTransform().getTranslation(); }

    TouchTestTime mTime;
    // Declared after mTime because it takes both the clock and its starting value while the
    // members are being built in order.
    ZKUTimekeeper mGameTime{mTime, mTime.ms};
    TouchedLog mTouched{mBus};
    // Last of the members, so it is destroyed first, while the timekeeper it was given still
    // exists.
    std::unique_ptr<JVRWorldTouchListener> mListener;
};

TEST_F(JVRWorldTouchListenerTest, AHardSweepMovesTheBashedProxyAndALightTouchTheTappedOne)
{
    JVRWorldTouchListener& listener = listen();
    // Hard enough to count as a bash, so the empty log can only come from the setting not being
    // active yet.
    tap({1, 0, 1}, 200.0f);
    EXPECT_TRUE(mTouched.touches.empty()) << "nothing before the setting is active";
    activate();
    ZKEntityHandle const& tapped = listener.getTappedProxy();
    ZKEntityHandle const& bashed = listener.getBashedProxy();
    ASSERT_TRUE(tapped.getConst() != nullptr && bashed.getConst() != nullptr);
    // The threshold is inclusive: 150 moves the bashed proxy, 149.9 the tapped one, and a tap
    // without a magnitude also goes to the tapped one.
    struct Case
    {
        float magnitude;
        bool bash;
    } const cases[] = {{150.0f, true}, {149.9f, false}, {-1.0f, false}};
    // A new x for each case (2, 3, 4) means a proxy left where an earlier case put it cannot pass
    // the position check.
    float x = 2.0f;
    for (Case const& c : cases)
    {
        mTouched.touches.clear();
        // Three seconds is longer than the two-second window, so the touch of the case before has
        // dropped out and the count is 1 again.
        advance(3000);
        tap({x, 0, 3}, c.magnitude);
        ZKEntityHandle const& moved = c.bash ? bashed : tapped;
        EXPECT_EQ(mTouched.touches, (std::vector<Touched>{{moved.getGUID(), 1}})) << c.magnitude;
        EXPECT_EQ(placeOf(moved), ZKUVector3(x, 0, 3)) << c.magnitude;
        // The description name sent with the tap must end up on the proxy that moved.
        EXPECT_EQ(moved.getConst()->getUnicodeString(kAssociatedEntityTypeToken), ZKUnicodeString(u"Rocks"));
        x += 1.0f;
    }
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(JVRWorldTouchListenerTest, TouchesCountThoseOfTheLastTwoSecondsOnEitherProxy)
{
    listen();
    activate();
    tap({0, 0, 1});
    advance(900);
    tap({0, 0, 2}, 200.0f);
    advance(900);
    tap({0, 0, 3});
    advance(2500);
    // The taps fall at 0, 900, 1800 and 4300 ms. At 1800 the first is still inside the window,
    // giving 3 even though the second was a bash on the other proxy. At 4300 the nearest earlier
    // tap is 2500 ms old, so the count falls back to 1.
    tap({0, 0, 4});
    std::vector<int> counts;
    for (Touched const& t : mTouched.touches)
    {
        counts.push_back(t.count);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(JVRWorldTouchListenerTest, AnAnimalsClickAndAnObjectThatIsNotInvestigatedAreIgnored)
{
    IZKEntity& shy = object(300, "Shy", -1, {5, 0, 5});
    // Only an explicit false is tested here; the object is otherwise an ordinary perceivable one.
    shy.setProperty(kInvestigationOnTapToken, false, kAllocBucketGeneral);
    listen();
    activate();
    tap({1, 0, 1}, -1.0f, 0, true);
    // No animal click this time, so the object's own property is the one reason left to ignore the
    // tap.
    tap({1, 0, 1}, -1.0f, shy.getId());
    EXPECT_TRUE(mTouched.touches.empty());
}

// A tap on a tree lands on one of its perches, each as often as its list names the type.
TEST_F(JVRWorldTouchListenerTest, ATapOnAnObjectWithSubLocationsLandsOnOneOfThem)
{
    IZKEntity& tree = object(310, "Tree", -1, {9, 0, 9});
    // The type of sub-location that taps on this tree are moved to; perches whose list lacks it
    // are passed over.
    tree.setProperty(kTapTranslationTypeToken, ePerceptionInfo_SitPoint, kAllocBucketGeneral);
    // The raw pointer is kept so that perches can be added later. The counted pointer stored on
    // the tree owns the component, so the raw one is good only while the tree holds it.
    auto* const attachments = new TouchTestAttachments;
    tree.setProperty(kAttachmentComponentToken, ZKURefCountedPtr<IZKEntityAttachmentComponent>(attachments),
                     kAllocBucketGeneral);
    auto const perch = [&](unsigned int guid, ZKUVector3 const& at, std::vector<int> const& types) -> IZKEntity&
    {
        IZKEntity& entity = object(guid, "Perch", -1, at);
        Vector const list = vector();
        for (int const type : types)
        {
            Map const element = newMap();
            element->setProperty(kPerceptionInfoTypeToken, static_cast<ePerceptionInfoTypes>(type), kAllocBucketGeneral);
            push(list, element);
        }
        entity.setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
        attachments->attached.push_back(&entity);
        return entity;
    };
    perch(311, {9, 2, 9}, {ePerceptionInfo_SitPoint});
    perch(312, {9, 3, 9}, {ePerceptionInfo_HidePoint, ePerceptionInfo_SitPoint});
    perch(313, {9, 4, 9}, {ePerceptionInfo_HidePoint});
    JVRWorldTouchListener& listener = listen();
    activate();
    // The perches differ in height and the tap itself is at height 0, so y alone tells where the
    // proxy landed.
    std::set<float> heights;
    // The choice is random, so twenty fixed seeds give it room to reach both matching perches
    // while keeping the run repeatable. The exact set then rules out 4, the perch without a sit
    // point, and 0, the tap's own point.
    for (unsigned int seed = 1; seed <= 20; ++seed)
    {
        ZKURandom::setRandomSeed(seed);
        tap({0, 0, 0}, -1.0f, tree.getId());
        heights.insert(placeOf(listener.getTappedProxy()).y);
    }
    EXPECT_EQ(heights, (std::set<float>{2.0f, 3.0f}));
    // Without a matching sub-location, the tap's own point.
    tree.setProperty(kTapTranslationTypeToken, ePerceptionInfo_GrazePoint, kAllocBucketGeneral);
    tap({1, 0, 1}, -1.0f, tree.getId());
    EXPECT_EQ(placeOf(listener.getTappedProxy()), ZKUVector3(1, 0, 1));
}

TEST_F(JVRWorldTouchListenerTest, BuiltEntitiesAreAnnouncedWhenThePlayerCanInteractWithThem)
{
    TouchTestInteractable interactable;
    // Counts on across both rounds (320 and 321, then 322 and 323), because the entities of the
    // first round are still in the manager during the second.
    unsigned int guid = 320;
    for (bool const withFinder : {false, true})
    {
        mTouched.touches.clear();
        JVRWorldTouchListener& listener = listen(withFinder ? &interactable : nullptr);
        activate();
        for (char const* name : {"Bench", "Pebble"})
        {
            IZKEntity& built = object(guid++, name, -1, {4, 0, 4});
            Map const map = newMap();
            map->setProperty(kEntityHandleToken, ZKEntityHandle(&built, &mManager), kAllocBucketGeneral);
            // The message's place differs from the entity's own (z 6 against z 4), which shows
            // that the proxy follows the message.
            ZKUTransform where;
            where.setTranslation(ZKUVector3(4, 0, 6));
            map->setProperty(kTransformToken, where, kAllocBucketGeneral);
            mBus.dispatchMessage(ZKPropertyMapMessage(JVRMsg::EntityBuilt, map));
        }
        // With the operator only "Bench" is accepted, hence one touch from two builds. Without an
        // operator neither build is announced.
        EXPECT_EQ(mTouched.touches.size(), withFinder ? 1u : 0u);
        if (withFinder)
        {
            EXPECT_EQ(mTouched.touches[0].guid, listener.getTappedProxy().getGUID());
            EXPECT_EQ(placeOf(listener.getTappedProxy()), ZKUVector3(4, 0, 6));
        }
    }
}

TEST_F(JVRWorldTouchListenerTest, AProxyTheDiscLacksLeavesItsTouchesUnannouncedWithOneReport)
{
    // Must be set before activation, since that is when the proxies are made.
    entities.missing = {JVRWorldTouchListener::kBashedLocationProxyDescription};
    JVRWorldTouchListener& listener = listen();
    activate();
    // A second activation must not repeat the report.
    activate();
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"World touch: the location proxy "
                                        "\"Objects/TappedLocationProxy/Data/BashedLocationProxy.dsc\" could not be "
                                        "made; those touches go unannounced"}));
    tap({1, 0, 1}, 200.0f);
    tap({2, 0, 2});
    // The bash came first and no time has passed, yet the tap counts 1: a touch that could not be
    // announced is not counted either.
    EXPECT_EQ(mTouched.touches, (std::vector<Touched>{{listener.getTappedProxy().getGUID(), 1}}));
}
} // namespace
