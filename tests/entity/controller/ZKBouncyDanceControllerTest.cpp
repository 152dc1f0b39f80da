/*
 * Checks a controller that makes an entity dance by swinging its render transform's rotation and
 * scale as sine waves. Tests build a description holding a list of dance maps, have the factory
 * make the controller from it, then alternate clock steps with updates. Messages to the entity
 * switch dances, and the controller blends its current values towards the named dance. A
 * description needs a dance called "DefaultDance", and the factory gives an entity only one
 * controller.
 */
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/controller/ControllerTestSupport.h"
#include "entity/controller/ZKABouncyDanceController.h"
#include "entity/controller/ZKABouncyDanceControllerFactory.h"
#include "logic/AllocationCounter.h"
#include "property/PropertyTestSupport.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Dance = ZKABouncyDanceController::DanceTransformer;
} // namespace

// Holds the one controller under test, which frames updates and switchTo reaches through a message
// to entity 7; a test using them has to spawn that id.
class ZKBouncyDanceControllerTest : public ControllerTest
{
protected:
    // A dance map; an amplitude below 0 leaves its config out.
    ZKURefCountedPtr<IZKPropertyMap> dance(char const* name, float rotationAmplitude = -1.0f,
                                           float speed = 1.0f, ZKUVector3 axis = {0.0f, 0.0f, 1.0f})
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(ktypeToken, ZKStringToken(name), kAllocBucketGeneral);
        // Without a rotation config the controller falls back on its own defaults, which the first
        // test reads as amplitude 0.5 and frequency 1. An amplitude of 0 is still written as a
        // real value.
        if (rotationAmplitude >= 0.0f)
        {
            ZKURefCountedPtr<IZKPropertyMap> rotation = newMap();
            rotation->setProperty(kWaveAmplitudeToken, rotationAmplitude, kAllocBucketGeneral);
            rotation->setProperty(kSpeedToken, speed, kAllocBucketGeneral);
            rotation->setProperty(kAxisToken, axis, kAllocBucketGeneral);
            map->setProperty(kRotationConfigToken, rotation, kAllocBucketGeneral);
        }
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap> describe(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> dances)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : dances)
        {
            list->addProperty(kPropertyType_propertymap, makeValue(map));
        }
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kDanceDescriptionsToken, list, kAllocBucketGeneral);
        return description;
    }
    // The fixture keeps ownership, so the returned reference is valid only until the next call
    // replaces the controller.
    ZKABouncyDanceController& dancer(IZKEntity& entity, ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        mController = make(mFactory, entity, description);
        EXPECT_NE(mController, nullptr);
        return static_cast<ZKABouncyDanceController&>(*mController);
    }
    // The clock moves before each update, so every update sees the time of its own frame. A step
    // above 100 ms would be split by advance but still get a single update.
    void frames(int count, unsigned int ms = 100)
    {
        for (int i = 0; i < count; ++i)
        {
            advance(ms);
            mController->update();
        }
    }
    void switchTo(char const* name)
    {
        mBus.dispatchTargetedMessage(7, ZKUStringTokenMessage(ZKAMsg::SwitchDance, ZKStringToken(name)));
    }

    ZKABouncyDanceControllerFactory mFactory{mGUIDs, mTime, mErrors};
    std::unique_ptr<IZKController> mController;
};

TEST_F(ZKBouncyDanceControllerTest, DefaultsSwingAboutZAndTinyFramesChangeNothing)
{
    IZKEntity& entity = spawn(7);
    ZKABouncyDanceController& controller = dancer(entity, describe({dance("DefaultDance")}));
    // A reference to the live state, so the later expectations see what each update has changed.
    Dance const& current = controller.getCurrent();
    EXPECT_EQ(current.axis, ZKUVector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(current.rotation.amplitude, 0.5f);
    EXPECT_EQ(current.rotation.frequency, 1.0f);
    EXPECT_EQ(current.scale.amplitude, 0.5f);

    // The 5 ms are dropped and not saved up: after the next frame the phase is 0.1, not 0.105.
    frames(1, 5);
    EXPECT_EQ(current.rotation.phase, 0.0f) << "a frame of 5 ms is below the threshold";
    EXPECT_EQ(entity.getZKUTransform(kRenderTransformToken)(0, 0), 1.0f);

    frames(1, 100);
    // At frequency 1 the phase after 100 ms is 0.1, so the angle is 0.5 * sin(0.1), about 0.0499,
    // and the scale about 1.0499.
    float const angle = 0.5f * std::sin(0.1f);
    float const scale = 1.0f + 0.5f * std::sin(0.1f);
    ZKUTransform const& drawn = entity.getZKUTransform(kRenderTransformToken);
    EXPECT_NEAR(drawn(2, 2), scale, 1e-5f) << "turned about z, z is only scaled";
    EXPECT_NEAR(drawn(0, 0), std::cos(angle) * scale, 1e-5f);
    // Compared without its sign, so the check does not depend on which way the matrix turns.
    EXPECT_NEAR(std::fabs(drawn(1, 0)), std::sin(angle) * scale, 1e-5f);
    EXPECT_EQ(drawn.getTranslation(), ZKUVector3());
}

TEST_F(ZKBouncyDanceControllerTest, ASwitchBlendsOverASecondAndASecondSwitchRestartsTheBlend)
{
    IZKEntity& entity = spawn(7);
    TargetedMessageCount applied(mBus, 7, ZKAMsg::ApplyRenderTransform);
    ZKABouncyDanceController& controller =
        dancer(entity, describe({dance("DefaultDance", 0.5f, 1.0f), dance("Wild", 1.0f, 2.0f)}));
    // Making the controller already sends the one apply message; no trigger is needed.
    EXPECT_EQ(applied.count, 1);
    Dance const& current = controller.getCurrent();

    switchTo("Wild");
    // Half of the one-second blend: amplitude halfway from 0.5 to 1 is 0.75, frequency halfway
    // from 1 to 2 is 1.5.
    frames(5);
    EXPECT_NEAR(current.rotation.amplitude, 0.75f, 1e-5f);
    EXPECT_NEAR(current.rotation.frequency, 1.5f, 1e-5f);
    // Switching to the same dance again starts a new second from the values reached so far. Had
    // the first blend simply gone on, the amplitude would be 1 after the next five frames.
    switchTo("Wild");
    frames(5);
    EXPECT_NEAR(current.rotation.amplitude, 0.875f, 1e-5f) << "from 0.75 halfway to 1 again";
    // Brings the time since the second switch to 1100 ms. The comparisons are exact because the
    // blend must land on the target and not run past it.
    frames(6);
    EXPECT_EQ(current.rotation.amplitude, 1.0f) << "the blend stops at the target";
    EXPECT_EQ(current.rotation.frequency, 2.0f);
}

TEST_F(ZKBouncyDanceControllerTest, AnUnknownDanceFadesToRestAndStaysInTheTable)
{
    IZKEntity& entity = spawn(7);
    ZKABouncyDanceController& controller = dancer(entity, describe({dance("DefaultDance")}));
    switchTo("NoSuchDance");
    // 1100 ms, just over the length of a blend, so both amplitudes have reached exactly 0.
    frames(11);
    EXPECT_EQ(controller.getCurrent().rotation.amplitude, 0.0f);
    EXPECT_EQ(controller.getCurrent().scale.amplitude, 0.0f);
    // The name was not in the description; the switch itself added an entry for it.
    EXPECT_NE(ZKABouncyDanceController::find(controller.getDances(), ZKStringToken("NoSuchDance")), nullptr);
    frames(1);
    ZKUTransform const& drawn = entity.getZKUTransform(kRenderTransformToken);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(drawn(i, i), 1.0f, 1e-5f) << "at rest";
    }

    // Counting starts once the fade is over, so it covers only steady frames, which must not
    // allocate memory.
    AllocationCounter allocations;
    frames(5);
    EXPECT_EQ(allocations.allocations(), 0u);
}

TEST_F(ZKBouncyDanceControllerTest, TheLaterOfTwoDancesOfOneNameWins)
{
    // Reads the table without making a controller. Three maps give two entries, and the 0.7 of the
    // last one replaces the 0.2 of the first.
    ZKABouncyDanceController::Dances const dances = ZKABouncyDanceControllerFactory::readDances(
        *describe({dance("DefaultDance", 0.2f), dance("Other", 0.3f), dance("DefaultDance", 0.7f)}));
    ASSERT_EQ(dances.size(), 2u);
    EXPECT_EQ(ZKABouncyDanceController::find(dances, ZKStringToken("DefaultDance"))->rotation.amplitude,
              0.7f);
}

TEST_F(ZKBouncyDanceControllerTest, OneDancerPerEntityAndNoneWithoutADefaultDance)
{
    IZKEntity& entity = spawn(7);
    // A description with no dance list and one whose list lacks the default are both declined,
    // with one report each.
    EXPECT_EQ(make(mFactory, entity, newMap()), nullptr);
    EXPECT_EQ(make(mFactory, entity, describe({dance("Other")})), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_EQ(
        mErrors.reports[0],
        "A bouncy dance controller without a \"DefaultDance\" among its \"DanceDescriptions\" is not made.");
    // The controller is a temporary that is gone after this line, yet the entity counts as served
    // and the next request returns null.
    EXPECT_NE(make(mFactory, entity, describe({dance("DefaultDance")})), nullptr)
        << "declined descriptions use up nothing";
    EXPECT_EQ(make(mFactory, entity, describe({dance("DefaultDance")})), nullptr);
    EXPECT_NE(make(mFactory, spawn(8), describe({dance("DefaultDance")})), nullptr);
}
