/*
 * Checks the comparisons that read a perception record or the object behind it: numbers, flags,
 * tokens, visibility, orientation and time. Tables of cases pair a factory with a description,
 * build() makes the comparison, and compare() is held against the expected result. Separate tests
 * follow comparisons that keep state between checks, such as a threshold crossing or a running
 * time, where the order of frames, checks and resets decides the outcome. Fakes for the setting
 * and its ray cast let the line of sight test choose what a ray hits.
 */
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/rules/ZKPerceptionInfoBoolFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoComparisonFactories.h"
#include "logic/rules/ZKPerceptionInfoFloatFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoLineOfSightComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoScaledDistanceComparison.h"
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparisonFactory.h"

#include "entity/SettingFakes.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
ZKPropertyKey const kColour{ZKStringToken("Colour")};
ZKPropertyKey const kShiny{ZKStringToken("Shiny")};
ZKPropertyKey const kSize{ZKStringToken("Size")};
ZKPropertyKey const kInfoLimit{ZKStringToken("Limit")};

// Answers every cast with one hit (or none) and remembers the last ray.
class FakeRayCast final : public IZKWorldRayCast
{
public:
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 ZKRayPickOutput& out) const override
    {
        // The ray is noted before the decision about a hit, so a test can inspect it even when
        // nothing was hit.
        lastLayer = layer;
        lastFrom = from;
        lastTo = to;
        if (!hits)
        {
            return false;
        }
        out = hit;
        return true;
    }
    // The other two overloads report no hit, so the prepared hit only reaches a comparison that
    // casts through the first one.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, Hits*) const override
    {
        return false;
    }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, float&, ZKUVector3&) const override
    {
        return false;
    }

    bool hits = false;
    ZKRayPickOutput hit;
    // castRay() is const in the interface, so what it remembers has to be mutable.
    mutable eZKCollisionLayer lastLayer = kCollisionLayerAll;
    mutable ZKUVector3 lastFrom;
    mutable ZKUVector3 lastTo;
};

using MakeFactory = std::function<IZKComparisonFactory*()>;

class ZKPerceptionInfoComparisonTest : public PerceptionTest
{
protected:
    // Takes over the raw factory and deletes it on return, so each call needs a new one. The
    // comparison lives on and must not rely on its factory.
    static std::unique_ptr<IZKComparison> build(IZKComparisonFactory* factory,
                                                ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        std::unique_ptr<IZKComparisonFactory> const owned(factory);
        return std::unique_ptr<IZKComparison>(owned->create(description));
    }
    // The slot defaults to Food, which most tests here fill or leave empty on purpose.
    ZKURefCountedPtr<IZKPropertyMap> floatTest(eArithmeticTestType test, float threshold,
                                               ePerceptionInfoTypes slot = ePerceptionInfo_Food) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = about(slot);
        description->setProperty(kArithmeticTestTypeToken, test, kAllocBucketGeneral);
        description->setProperty(kTestValueFloatToken, threshold, kAllocBucketGeneral);
        return description;
    }
    ZKURefCountedPtr<IZKPropertyMap> boolTest(bool expected,
                                              ePerceptionInfoTypes slot = ePerceptionInfo_Food) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = about(slot);
        description->setProperty(kTestValueBoolToken, expected, kAllocBucketGeneral);
        return description;
    }
    // Returns a maker instead of a factory, so that one table can hold comparisons of many types.
    // The lambda keeps this for the clock and may only be called while the fixture exists.
    template <class T> MakeFactory floats()
    {
        return [this] { return new ZKPerceptionInfoFloatComparisonFactory<T>(mTime); };
    }
    template <class T> MakeFactory bools()
    {
        return [this] { return new ZKPerceptionInfoBoolComparisonFactory<T>(mTime); };
    }
    template <class F> static MakeFactory plain()
    {
        return [] { return new F; };
    }
    MakeFactory lineOfSight()
    {
        return [this] { return new ZKPerceptionInfoLineOfSightComparisonFactory(mSettings); };
    }
    // with a key set in the description.
    template <class T>
    static ZKURefCountedPtr<IZKPropertyMap> with(ZKURefCountedPtr<IZKPropertyMap> description,
                                                 ZKPropertyKey const& key, T const& value)
    {
        // The parameter is a counted pointer, so the key is set in the caller's own map and the
        // same map comes back. That is what lets calls be nested to set several keys.
        description->setProperty(key, value, kAllocBucketGeneral);
        return description;
    }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    FakeRayCast mRays;
};

TEST_F(ZKPerceptionInfoComparisonTest, AnEmptySlotFailsValueTestsAndReadsFalseOrEmptyElsewhere)
{
    struct Case
    {
        char const* name;
        MakeFactory factory;
        ZKURefCountedPtr<IZKPropertyMap> description;
        bool expected;
    };
    // Value tests fail in either direction: a distance is neither below 1e30 nor above -1e30, so
    // an empty slot is not read as some number. Most flag tests read false instead and pass when
    // false is expected. The type test differs, failing even then. The string token reads as the
    // empty token, which equals the one expected when the description gives none.
    Case const cases[] = {
        {"distance below", floats<ZKPerceptionInfoDistanceComparison>(), floatTest(kTestLessThan, 1e30f),
         false},
        {"distance above", floats<ZKPerceptionInfoDistanceComparison>(), floatTest(kTestGreaterThan, -1e30f),
         false},
        {"head distance", floats<ZKPerceptionInfoHeadDistanceComparison>(),
         floatTest(kTestGreaterThan, -1.0f), false},
        {"object value", floats<ZKPerceptionInfoObjectValueComparison>(), floatTest(kTestEqual, 0.0f), false},
        {"time since reachable",
         [this] { return new ZKPerceptionInfoTimeSinceReachableComparisonFactory(mTime); },
         floatTest(kTestEqual, 0.0f), false},
        {"attachable expecting false", bools<ZKPerceptionInfoAttachableComparison>(), boolTest(false), true},
        {"existence expecting false", bools<ZKPerceptionInfoExistenceComparison>(), boolTest(false), true},
        {"existence expecting true", bools<ZKPerceptionInfoExistenceComparison>(), boolTest(true), false},
        {"bool property expecting false", bools<ZKPerceptionInfoBoolPropertyComparison>(), boolTest(false),
         true},
        {"attached expecting false", plain<ZKPerceptionInfoAttachedComparisonFactory>(), boolTest(false),
         true},
        {"line of sight expecting false", lineOfSight(), boolTest(false), true},
        {"in front expecting false", plain<ZKPerceptionInfoInFrontOfMeComparisonFactory>(), boolTest(false),
         true},
        {"orientation", plain<ZKPerceptionInfoOrientationComparisonFactory>(), about(ePerceptionInfo_Food),
         false},
        {"peek direction", plain<ZKPerceptionInfoPeekDirectionComparisonFactory>(),
         about(ePerceptionInfo_Food), false},
        {"type expecting false", plain<ZKPerceptionInfoTypeComparisonFactory>(), boolTest(false), false},
        {"string token reads the empty token", plain<ZKPerceptionInfoStringTokenPropertyComparisonFactory>(),
         about(ePerceptionInfo_Food), true},
    };
    // Another slot is filled, so the records exist and the results come from Food being empty, not
    // from an animal without records.
    perceive(ePerceptionInfo_Toy);
    for (Case const& c : cases)
    {
        // The maker runs once for each case, because build() deletes the factory it is given.
        std::unique_ptr<IZKComparison> const test = build(c.factory(), c.description);
        ASSERT_NE(test, nullptr) << c.name;
        EXPECT_EQ(test->compare(), c.expected) << c.name;
    }
}

TEST_F(ZKPerceptionInfoComparisonTest, EachTestReadsItsValueFromTheRecordOrTheObject)
{
    IZKEntity& apple = spawn(2, "Apple");
    // Stored as an unsigned number on purpose: the comparison has to turn it into a float to match
    // 7.0.
    apple.setProperty(kHeartsTotalToken, 7u, kAllocBucketGeneral);
    apple.setProperty(kShiny, true, kAllocBucketGeneral);
    // Colour is Red on the object and Green among its parameters, so a comparison that reads the
    // wrong source gives the opposite answer.
    apple.setProperty(kColour, ZKStringToken("Red"), kAllocBucketGeneral);
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food, &apple);
    food.distanceSq = 4.0f;
    food.speed = 1.5f;
    food.position = {0.0f, 2.0f, 0.0f};
    food.reachable = true;
    food.type = ePerceptionInfo_Food;
    food.peekDirection = static_cast<eZKDirection>(2);
    // Lies between the two thresholds used below, 0.3 and 0.7, so one case passes and the other
    // fails.
    food.inFrontCosine = 0.5f;
    ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
    parameters->setProperty(kSize, 3.0f, kAllocBucketGeneral);
    parameters->setProperty(kColour, ZKStringToken("Green"), kAllocBucketGeneral);
    food.objectParameters = parameters;

    struct Case
    {
        char const* name;
        MakeFactory factory;
        ZKURefCountedPtr<IZKPropertyMap> description;
        bool expected;
    };
    // Distance thresholds are compared with the squared distance as they stand: 4 equals 4.004
    // within the tolerance, while a squared threshold would be about 16. The token parameter is
    // Green, so testing for Red fails, and passes once a difference is expected. Shiny is set on
    // the object but not in its parameters, so the parameter test reads false.
    Case const cases[] = {
        {"distance below", floats<ZKPerceptionInfoDistanceComparison>(), floatTest(kTestLessThan, 5.0f),
         true},
        {"distance above", floats<ZKPerceptionInfoDistanceComparison>(), floatTest(kTestGreaterThan, 5.0f),
         false},
        {"distance equal", floats<ZKPerceptionInfoDistanceComparison>(), floatTest(kTestEqual, 4.004f), true},
        {"speed", floats<ZKPerceptionInfoSpeedComparison>(), floatTest(kTestGreaterThanOrEqual, 1.5f), true},
        {"height", floats<ZKPerceptionInfoTransformComparison>(), floatTest(kTestEqual, 2.0f), true},
        {"trust", floats<ZKPerceptionInfoTrustComparison>(), floatTest(kTestEqual, 0.5f), true},
        {"hearts as a float", floats<ZKPerceptionInfoHeartsComparison>(), floatTest(kTestEqual, 7.0f), true},
        {"object value", floats<ZKPerceptionInfoObjectValueComparison>(),
         with(floatTest(kTestEqual, 3.0f), kVariableToTestToken, kSize), true},
        {"object value of no variable reads 0", floats<ZKPerceptionInfoObjectValueComparison>(),
         floatTest(kTestEqual, 0.0f), true},
        {"reachable", bools<ZKPerceptionInfoReachableComparison>(), boolTest(true), true},
        {"incoming", bools<ZKPerceptionInfoIncomingComparison>(), boolTest(true), false},
        {"bool property", bools<ZKPerceptionInfoBoolPropertyComparison>(),
         with(boolTest(true), kSourceKeyToken, kShiny), true},
        {"bool object parameter absent", bools<ZKPerceptionInfoBoolObjectParamComparison>(),
         with(boolTest(false), kSourceKeyToken, kShiny), true},
        {"string token property matches", plain<ZKPerceptionInfoStringTokenPropertyComparisonFactory>(),
         with(with(about(ePerceptionInfo_Food), kSourceKeyToken, kColour), kTestValueStringToken,
              ZKStringToken("Red")),
         true},
        {"string token parameter differs", plain<ZKPerceptionInfoStringTokenObjectParamComparisonFactory>(),
         with(with(about(ePerceptionInfo_Food), kSourceKeyToken, kColour), kTestValueStringToken,
              ZKStringToken("Red")),
         false},
        {"string token parameter differs as expected",
         plain<ZKPerceptionInfoStringTokenObjectParamComparisonFactory>(),
         with(with(with(about(ePerceptionInfo_Food), kSourceKeyToken, kColour), kTestValueStringToken,
                   ZKStringToken("Red")),
              kTestValueBoolToken, false),
         true},
        {"type", plain<ZKPerceptionInfoTypeComparisonFactory>(),
         with(boolTest(true), kPerceptionInfoTestTypeToken, ePerceptionInfo_Food), true},
        {"peek direction", plain<ZKPerceptionInfoPeekDirectionComparisonFactory>(),
         with(about(ePerceptionInfo_Food), kDirectionToken, static_cast<eZKDirection>(2)), true},
        {"in front beyond the cosine", plain<ZKPerceptionInfoInFrontOfMeComparisonFactory>(),
         with(about(ePerceptionInfo_Food), kTestValueFloatToken, 0.3f), true},
        {"in front short of the cosine", plain<ZKPerceptionInfoInFrontOfMeComparisonFactory>(),
         with(about(ePerceptionInfo_Food), kTestValueFloatToken, 0.7f), false},
        {"a slot beyond the container reads empty", bools<ZKPerceptionInfoExistenceComparison>(),
         boolTest(true, static_cast<ePerceptionInfoTypes>(40)), false},
    };
    for (Case const& c : cases)
    {
        std::unique_ptr<IZKComparison> const test = build(c.factory(), c.description);
        ASSERT_NE(test, nullptr) << c.name;
        EXPECT_EQ(test->compare(), c.expected) << c.name;
    }
}

TEST_F(ZKPerceptionInfoComparisonTest, AGoneObjectReadsNoHeartsNoPropertyAndTheEmptyToken)
{
    // The record is still in its slot and only its object is gone. That differs from an empty
    // slot, where a test for equality with 0 fails; here the hearts read 0 and pass.
    perceiveGone(ePerceptionInfo_Food);
    EXPECT_TRUE(build(new ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoHeartsComparison>(mTime),
                      floatTest(kTestEqual, 0.0f))
                    ->compare());
    EXPECT_TRUE(build(new ZKPerceptionInfoBoolPropertyComparisonFactory(mTime),
                      with(boolTest(false), kSourceKeyToken, kShiny))
                    ->compare());
    // No string to test is described, so the missing property is held against the default token
    // and matches.
    EXPECT_TRUE(build(new ZKPerceptionInfoStringTokenPropertyComparisonFactory,
                      with(about(ePerceptionInfo_Food), kSourceKeyToken, kColour))
                    ->compare());
}

TEST_F(ZKPerceptionInfoComparisonTest, NoValueFailsEveryFloatTest)
{
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    // The threshold below is the same marker. If it were treated as an ordinary number, the test
    // for equality would pass, so the failures show that it is singled out before comparing.
    food.distanceSq = food.speed = food.timeHeldByPlayer = food.randomNumber = food.activationCount =
        ZKFloatComparison::kNoValue;
    for (MakeFactory const& factory :
         {floats<ZKPerceptionInfoDistanceComparison>(), floats<ZKPerceptionInfoSpeedComparison>(),
          floats<ZKPerceptionInfoTimeHeldByPlayerComparison>(),
          floats<ZKPerceptionInfoRandomNumberComparison>(),
          floats<ZKPerceptionInfoActivationCountComparison>()})
    {
        for (eArithmeticTestType test : {kTestLessThan, kTestEqual, kTestGreaterThan})
        {
            EXPECT_FALSE(build(factory(), floatTest(test, ZKFloatComparison::kNoValue))->compare()) << test;
        }
    }
}

TEST_F(ZKPerceptionInfoComparisonTest, AThresholdTestPassesOnceAtTheCrossingAndNotAfterAPause)
{
    // A threshold of 9 is crossed when the squared distance goes from 4 to 16, and only the check
    // that first sees 16 passes. The comparison has to remember its previous check for this, so
    // one instance is kept throughout.
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    ZKURefCountedPtr<IZKPropertyMap> const description =
        with(floatTest(kTestGreaterThan, 9.0f), kThresholdTestToken, true);
    std::unique_ptr<IZKComparison> const far = build(
        new ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoDistanceComparison>(mTime), description);
    advance(100);
    food.distanceSq = 4.0f;
    EXPECT_FALSE(far->compare());
    advance(100);
    food.distanceSq = 16.0f;
    EXPECT_TRUE(far->compare()) << "crossed";
    advance(100);
    EXPECT_FALSE(far->compare()) << "stays beyond";
    // Going back below 9 would allow another crossing, so the later failure cannot be blamed on
    // the distance having stayed beyond.
    food.distanceSq = 4.0f;
    advance(100);
    EXPECT_FALSE(far->compare());
    // Six frames of 100 ms pass without a check. The next step from 4 to 16 is the same one that
    // passed before, so only the gap can make it fail.
    for (int frame = 0; frame < 6; ++frame)
    {
        advance(100);
    }
    food.distanceSq = 16.0f;
    EXPECT_FALSE(far->compare()) << "the pause was longer than the reset time";
}

TEST_F(ZKPerceptionInfoComparisonTest, HeadDistancesAreMeasuredInTheAnimalsOwnSize)
{
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    // The distances are squared, so a scale of 2 divides them by 2 * 2: 4 becomes 1. With the
    // scale ignored they stay 4.
    food.headDistanceSq = food.headDistanceIgnoreYSq = food.headDistanceProjectedSq = 4.0f;
    auto const equalTo = [this](float threshold, bool ignoreScale)
    { return with(floatTest(kTestEqual, threshold), kIgnoreScaleToken, ignoreScale); };
    // Makes a new factory at each use, because build() deletes the one it gets.
    auto const make = [this] {
        return new ZKPerceptionInfoHeadDistanceComparisonFactory<ZKPerceptionInfoHeadDistanceComparison>(
            mTime);
    };
    EXPECT_TRUE(build(make(), equalTo(4.0f, false))->compare()) << "no record of the animal itself";

    mAnimal.setProperty(kEntityScaleToken, 2.0f, kAllocBucketGeneral);
    // The scale is found through the animal's own record in the Self slot. The check before this
    // ran without that record and compared the unscaled 4.
    perceive(ePerceptionInfo_Self, &mAnimal);
    EXPECT_TRUE(build(make(), equalTo(1.0f, false))->compare());
    EXPECT_TRUE(build(make(), equalTo(4.0f, true))->compare());
    EXPECT_TRUE(
        build(
            new ZKPerceptionInfoHeadDistanceComparisonFactory<ZKPerceptionInfoHeadDistanceIgnoreYComparison>(
                mTime),
            equalTo(1.0f, false))
            ->compare());
    EXPECT_TRUE(build(new ZKPerceptionInfoHeadDistanceComparisonFactory<
                          ZKPerceptionInfoHeadDistanceProjectedComparison>(mTime),
                      equalTo(1.0f, false))
                    ->compare());
}

TEST_F(ZKPerceptionInfoComparisonTest, LineOfSightIsBlockedOnlyByAnotherHitShortOfTheObject)
{
    // The ray cast is reached through the current setting, so both links are needed before a hit
    // can matter.
    mSettings.setting = &mSetting;
    mSetting.rayCast = &mRays;
    // The ray starts at the head, which is why its start is expected at height 1.
    mGraph->head.setTranslation({0.0f, 1.0f, 0.0f});
    IZKEntity& apple = spawn(2, "Apple");
    apple.setWorldTranslation({4.0f, 0.0f, 0.0f});
    perceive(ePerceptionInfo_Food, &apple);
    // One comparison serves the whole test, so the changes to hit, setting and object below are
    // picked up at the time of each check.
    std::unique_ptr<IZKComparison> const visible =
        build(new ZKPerceptionInfoLineOfSightComparisonFactory(mSettings), about(ePerceptionInfo_Food));

    EXPECT_TRUE(visible->compare()) << "nothing hit";
    EXPECT_EQ(mRays.lastLayer, kCollisionLayerAllCollisionsExceptAnimal);
    EXPECT_EQ(mRays.lastFrom.y, 1.0f);
    EXPECT_EQ(mRays.lastTo.x, 4.0f);
    // The apple stands at height 0, yet the ray ends at 0.25: it aims a little above the object's
    // origin.
    EXPECT_EQ(mRays.lastTo.y, 0.25f);

    IZKEntity& wall = spawn(3, "Wall");
    mRays.hits = true;
    // The fraction tells how far along the ray the hit lies. A wall at 0.95 is close enough to the
    // object to be let through, while at 0.5 it blocks. The apple itself at 0.5 does not hide
    // itself. A hit without an entity at 0.5 blocks just as the wall does.
    struct Case
    {
        IZKEntity* hit;
        float fraction;
        bool visible;
    } const cases[] = {
        {&wall, 0.95f, true}, {&wall, 0.5f, false}, {&apple, 0.5f, true}, {nullptr, 0.5f, false}};
    for (Case const& c : cases)
    {
        mRays.hit.entity = c.hit != nullptr ? ZKEntityHandle(c.hit, &mManager) : ZKEntityHandle::Null;
        mRays.hit.fraction = c.fraction;
        EXPECT_EQ(visible->compare(), c.visible) << c.fraction;
    }

    // The last case's blocking hit is still prepared. Passing now means that the object counts as
    // visible when no ray can be cast.
    mSetting.rayCast = nullptr;
    EXPECT_TRUE(visible->compare()) << "a setting without ray casts";
    mSettings.setting = nullptr;
    EXPECT_TRUE(visible->compare()) << "no current setting";
    // There is still no setting here, which alone would make an object visible. The failure shows
    // that a gone object overrides that.
    perceiveGone(ePerceptionInfo_Food);
    EXPECT_FALSE(visible->compare()) << "the object is gone";
}

TEST_F(ZKPerceptionInfoComparisonTest, WithoutABehaviourGraphEveryObjectIsVisible)
{
    // Takes away the behaviour component, and with it the head from which the ray would start.
    mAnimal.removeProperty(kBehaviorComponentToken);
    mSettings.setting = &mSetting;
    mSetting.rayCast = &mRays;
    // The fake would report a hit if it were asked, so the result does not rest on a ray that
    // found nothing.
    mRays.hits = true;
    perceive(ePerceptionInfo_Food);
    EXPECT_TRUE(
        build(new ZKPerceptionInfoLineOfSightComparisonFactory(mSettings), about(ePerceptionInfo_Food))
            ->compare());
}

TEST_F(ZKPerceptionInfoComparisonTest, OrientationComparesUnwrappedYaws)
{
    // Turns the entity to a yaw and returns the yaw read back from its transform. Column 2 is the
    // forward axis; with a = yaw + pi/2 it becomes (sin yaw, 0, cos yaw), so a yaw of 0 faces
    // along +z.
    auto const facing = [](IZKEntity& entity, float yaw)
    {
        // The forward axis whose yaw is the one asked for.
        float const a = yaw + std::numbers::pi_v<float> / 2.0f;
        ZKUTransform transform;
        transform.setCol(2, {-std::cos(a), 0.0f, std::sin(a)});
        entity.setWorldTransform(transform, false);
        return entity.getWorldTransform().getAxisForwardYaw();
    };
    IZKEntity& apple = spawn(2, "Apple");
    perceive(ePerceptionInfo_Food, &apple);
    std::unique_ptr<IZKComparison> const sameWay =
        build(new ZKPerceptionInfoOrientationComparisonFactory, about(ePerceptionInfo_Food));
    // The animal's own yaw comes from the Self slot, so the comparison fails until that record is
    // there.
    EXPECT_FALSE(sameWay->compare()) << "no record of the animal itself";
    perceive(ePerceptionInfo_Self, &mAnimal);

    // Yaws 0.1 apart count as the same and 0.3 apart do not. In the middle case -4.7 is about 1.58
    // after a full turn, so the two face almost the same way, but the plain difference is 6.2 and
    // the test fails.
    struct Case
    {
        float object;
        float animal;
        bool same;
    } const cases[] = {{0.3f, 0.2f, true}, {1.5f, -4.7f, false}, {0.3f, 0.6f, false}};
    for (Case const& c : cases)
    {
        // These two checks also do the setup: facing() turns the entities, so they have to come
        // before compare().
        EXPECT_NEAR(facing(apple, c.object), c.object, 1e-4f);
        EXPECT_NEAR(facing(mAnimal, c.animal), c.animal, 1e-4f);
        EXPECT_EQ(sameWay->compare(), c.same) << c.object << " " << c.animal;
    }
}

TEST_F(ZKPerceptionInfoComparisonTest, TimeSinceReachableCountsWhileCheckedUntilReset)
{
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    food.reachable = true;
    // The threshold sits in the table so that it can change between checks. Building a new
    // comparison for each threshold would lose the running time.
    mTable->setProperty(kInfoLimit, 0.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const unreachable =
        build(new ZKPerceptionInfoTimeSinceReachableComparisonFactory(mTime),
              with(floatTest(kTestEqual, 0.0f), kTestValueNameToken, kInfoLimit));
    // The clock moves only here, so each later check counts the same frame of 0.1 s.
    advance(100);
    EXPECT_TRUE(unreachable->compare()) << "reachable: 0";
    food.reachable = false;
    // The first check after the object becomes unreachable already adds one frame: 0 + 0.1 = 0.1.
    mTable->setProperty(kInfoLimit, 0.1f, kAllocBucketGeneral);
    EXPECT_TRUE(unreachable->compare());
    // A second check within the same frame adds another 0.1. The count depends on the number of
    // checks, not on the time that has passed.
    mTable->setProperty(kInfoLimit, 0.2f, kAllocBucketGeneral);
    EXPECT_TRUE(unreachable->compare()) << "counts at every check";
    // With 0 as the threshold, an empty slot read as 0 would pass, so the failure shows that there
    // is no value at all.
    mTable->setProperty(kInfoLimit, 0.0f, kAllocBucketGeneral);
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, nullptr);
    EXPECT_FALSE(unreachable->compare()) << "an empty slot fails";
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, &food);
    // The count stood at 0.2 before the slot was emptied. One more check makes 0.3, so the check
    // on the empty slot neither added to it nor cleared it.
    mTable->setProperty(kInfoLimit, 0.3f, kAllocBucketGeneral);
    EXPECT_TRUE(unreachable->compare()) << "the count carried over";
    // Clears the count of 0.3, after which a single check gives 0.1 again.
    unreachable->reset();
    mTable->setProperty(kInfoLimit, 0.1f, kAllocBucketGeneral);
    EXPECT_TRUE(unreachable->compare()) << "counted again from 0";
    // The count stands at 0.1 here, so reading 0 shows that a reachable object clears it without a
    // call to reset().
    food.reachable = true;
    mTable->setProperty(kInfoLimit, 0.0f, kAllocBucketGeneral);
    EXPECT_TRUE(unreachable->compare()) << "0 on the first check after becoming reachable";
}
} // namespace
