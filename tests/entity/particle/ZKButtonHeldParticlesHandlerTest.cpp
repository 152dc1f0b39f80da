/*
 * Drives a handler that shows an effect at the cursor while a button is held. Activating it loads
 * the effect and announces it on the bus; from then on the emitter's spawn rate tells whether the
 * effect is showing, and 0 means silent but still registered. Each frame the test sets the input,
 * steps the input state and then updates the handler. Deactivating announces the removal and lets
 * the effect go.
 */
#include "entity/particle/ZKButtonHeldParticlesHandler.h"

#include "core/math/ZKUTransform.h"
#include "entity/EntityTestSupport.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "input/IZKTransformFinder.h"
#include "input/ZKAInputState.h"

#include <gtest/gtest.h>

namespace
{
// A cursor's place, found or not as the test says.
struct ButtonHeldCursorFinder : IZKTransformFinder
{
    // Leaves the output untouched when there is no place, so callers must go by the result.
    bool findTransform(ZKUTransform& out) override
    {
        if (found)
        {
            out = at;
        }
        return found;
    }
    bool found = true;
    ZKUTransform at = ZKUTransform::identity();
};

class ZKButtonHeldParticlesHandlerTest : public EntityTest
{
protected:
    ZKButtonHeldParticlesHandlerTest()
    {
        // Runs after mHandler has been constructed, so the effect is available only to loads made
        // later, as in activate.
        mResources.add(u"fx/sleepdust", {{12.0f, 1.0f, 1.0f}});
        mState.setPointerValid(true);
        mFinder->at.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));
    }

    // Valid only while the handler is active. A missing rate gives -1, which cannot be mistaken
    // for the silent 0.
    float rate() const
    {
        return fake(mHandler.getParticleSystem()->getParticleSystem()).emitter(0).rate.value_or(-1.0f);
    }

    ParticleResources mResources;
    ParticleAnnouncements mAnnounced{mBus};
    ZKParticleSystemLoader mLoader{mResources};
    ZKAInputState mState;
    // Kept as a plain pointer to steer the finder after the handler has been given it; it must be
    // declared before mHandler, whose initialiser reads it.
    ButtonHeldCursorFinder* mFinder = new ButtonHeldCursorFinder;
    ZKButtonHeldParticlesHandler mHandler{ZKUResourceName(u"fx/sleepdust"), mFinder, mLoader, mBus, mState};
};
} // namespace

// Active, the effect is with the particle manager and silent; it spawns at its own rate at the
// cursor only while A (or the left mouse button) is down over the picture and the cursor has a
// place; deactivated, it leaves the manager.
TEST_F(ZKButtonHeldParticlesHandlerTest, TheEffectSpawnsAtTheCursorOnlyWhileThePrimaryButtonIsHeld)
{
    mHandler.activate();
    ASSERT_NE(mHandler.getParticleSystem(), nullptr);
    // Kept to compare identities with the announcements, even after deactivation.
    ZKRParticleSystem* const system = mHandler.getParticleSystem()->getParticleSystem().get();
    ASSERT_EQ(mAnnounced.heard.size(), 1u);
    EXPECT_TRUE(mAnnounced.heard[0].registering);
    EXPECT_EQ(mAnnounced.heard[0].system, system);
    EXPECT_EQ(rate(), 0.0f);

    struct Step
    {
        char const* what;
        IALButton button;
        bool down, pointerValid, found;
        float rate;
    };
    // The rows build on one another, since input carries over. Each return to 12 after a 0 shows
    // that the effect's own rate was remembered.
    Step const steps[] = {
        {"A down", IALButton::Wii_A, true, true, true, 12.0f},
        {"the cursor has no place", IALButton::Wii_A, true, true, false, 0.0f},
        {"a place again", IALButton::Wii_A, true, true, true, 12.0f},
        {"the pointer off the picture", IALButton::Wii_A, true, false, true, 0.0f},
        {"back on it", IALButton::Wii_A, true, true, true, 12.0f},
        {"A up", IALButton::Wii_A, false, true, true, 0.0f},
        {"the left mouse button down", static_cast<IALButton>(256), true, true, true, 12.0f},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.what);
        mState.setButtonState(step.button, step.down, 0);
        mState.setPointerValid(step.pointerValid);
        mFinder->found = step.found;
        mState.update(0.1f);
        mHandler.update();
        EXPECT_EQ(rate(), step.rate);
        // Held means showing, not merely pressed: with A down but no cursor place it is false.
        EXPECT_EQ(mHandler.isHeld(), step.rate > 0.0f);
    }
    EXPECT_EQ(fake(mHandler.getParticleSystem()->getParticleSystem()).transform.getTranslation(),
              ZKUVector3(1.0f, 2.0f, 3.0f));

    mHandler.deactivate();
    EXPECT_EQ(mHandler.getParticleSystem(), nullptr);
    EXPECT_FALSE(mHandler.isHeld());
    ASSERT_EQ(mAnnounced.heard.size(), 2u);
    EXPECT_FALSE(mAnnounced.heard[1].registering);
    EXPECT_EQ(mAnnounced.heard[1].system, system);
    mHandler.deactivate();
    EXPECT_EQ(mAnnounced.heard.size(), 2u) << "a second deactivation sends nothing";
}

TEST_F(ZKButtonHeldParticlesHandlerTest, AnEffectThatDoesNotLoadShowsNothing)
{
    ZKButtonHeldParticlesHandler missing(ZKUResourceName(u"fx/nothing"), nullptr, mLoader, mBus, mState);
    // A failed load leaves no system, so neither activation nor deactivation has anything to
    // announce, even with A pressed in between.
    missing.activate();
    mState.setButtonState(IALButton::Wii_A, true, 0);
    mState.update(0.1f);
    missing.update();
    EXPECT_EQ(missing.getParticleSystem(), nullptr);
    EXPECT_FALSE(missing.isHeld());
    missing.deactivate();
    EXPECT_TRUE(mAnnounced.heard.empty());
}
