/*
 * Drives an energy modifier with three gait bands and checks which band it picks, which event it
 * sends and when, and what clip speeds it works out. A fixture builds the bands, activates the
 * node and steps it through a shared context and queue, returning the event ids of one update at a
 * time. Steps of 0.125 s add up exactly in binary, so the half-second limits can be tested on the
 * exact update. The last test covers validation, with no bands and with bands out of order.
 */
#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKThreshold.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbEventQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Walk above 0 (event 10), trot above 0.5 (event 11), run above 0.8 (event 12); the trot's clip
// speed runs from 1 to 2 across its band.
struct ZKEnergyModifierTestGaits
{
    ZKEnergyModifierTestGaits()
    {
        hkReal const bounds[] = {0.0f, 0.5f, 0.8f};
        for (int i = 0; i < 3; ++i)
        {
            auto* threshold = new ZKThreshold();
            threshold->m_threshold = bounds[i];
            threshold->m_event = 10 + i;
            if (i == 1)
            {
                threshold->m_clipSpeedMin = 1.0f;
                threshold->m_clipSpeedMax = 2.0f;
            }
            // The modifier keeps its own reference, so the one from new is given up on the next
            // line and the band lives on in the modifier.
            modifier.addThreshold(threshold);
            threshold->removeReference();
        }
        modifier.activate(context);
    }

    // The events one update of dt sends.
    std::vector<hkInt32> step(hkReal energy, hkReal dt = 0.125f)
    {
        modifier.m_energy = energy;
        modifier.updateWithQueue(context, dt, queue);
        std::vector<hkInt32> sent;
        // Draining the queue here keeps one step's events from showing up in the result of the
        // next.
        for (hkbEvent event; queue.dequeue(event);)
            sent.push_back(event.getId());
        return sent;
    }

    hkbContext context;
    hkbEventQueue queue;
    ZKEnergyModifier modifier;
};
} // namespace

TEST(ZKEnergyModifierTest, BandLookupPutsAThresholdInTheBandBelow)
{
    ZKEnergyModifierTestGaits gaits;
    struct Case
    {
        hkReal energy;
        int band;
    };
    // The comparison is strict: 0.5 is still band 0 and 0.50001 is band 1. Energy below the first
    // threshold also gives band 0, not a negative index.
    for (Case const c :
         {Case{-1.0f, 0}, Case{0.0f, 0}, Case{0.5f, 0}, Case{0.50001f, 1}, Case{0.8f, 1}, Case{0.9f, 2}})
        EXPECT_EQ(gaits.modifier.findThreshold(c.energy), c.band) << c.energy;
}

TEST(ZKEnergyModifierTest, BandEventAtTheFirstUpdateThenEveryHalfSecond)
{
    ZKEnergyModifierTestGaits gaits;
    EXPECT_EQ(gaits.step(0.6f), (std::vector<hkInt32>{11}));
    EXPECT_EQ(gaits.modifier.m_currentGaitIndex, 1);
    // The band's timer passes 0.5 s (strictly) on the fifth update of 0.125 s.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(gaits.step(0.6f).empty()) << i;
    EXPECT_EQ(gaits.step(0.6f), (std::vector<hkInt32>{11}));
}

TEST(ZKEnergyModifierTest, ABandChangeWaitsForTheMinimumTimeAndSendsNothingMeanwhile)
{
    ZKEnergyModifierTestGaits gaits;
    EXPECT_EQ(gaits.step(0.6f), (std::vector<hkInt32>{11}));
    // The change to band 1 restarted the transition time. Four updates bring it to 0.5 s, which is
    // not yet past the minimum; the fifth makes 0.625 s and lets band 2 in.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(gaits.step(0.9f).empty()) << i;
    EXPECT_EQ(gaits.modifier.m_currentGaitIndex, 1);
    EXPECT_EQ(gaits.step(0.9f), (std::vector<hkInt32>{12}));
    EXPECT_EQ(gaits.modifier.m_currentGaitIndex, 2);
}

TEST(ZKEnergyModifierTest, ClipSpeedsFollowTheBand)
{
    ZKEnergyModifierTestGaits gaits;
    gaits.step(0.65f);
    ZKEnergyModifier const& bands = gaits.modifier;
    EXPECT_FLOAT_EQ(bands.getThreshold(0).m_clipSpeedVariable, 1.0f); // below: its maximum
    EXPECT_FLOAT_EQ(bands.getThreshold(1).m_clipSpeedVariable, 1.5f); // halfway across 0.5 .. 0.8
    EXPECT_FLOAT_EQ(bands.getThreshold(2).m_clipSpeedVariable, 0.0f); // above: its minimum
    // The last band runs up to 1; energy below the first threshold extrapolates.
    gaits.modifier.updateClipSpeedIfRequested(0.9f);
    // Band 2 spans 0.8 to 1, so 0.9 is halfway between its default speeds of 0 and 1.
    EXPECT_NEAR(bands.getThreshold(2).m_clipSpeedVariable, 0.5f, 1e-5f);
    gaits.modifier.updateClipSpeedIfRequested(-0.5f);
    // Band 0 spans 0 to 0.5, so -0.5 lies one whole band below it and gives -1: the result is not
    // clamped.
    EXPECT_FLOAT_EQ(bands.getThreshold(0).m_clipSpeedVariable, -1.0f);
}

TEST(ZKEnergyModifierTest, DisabledSendsNothingButTimePasses)
{
    ZKEnergyModifierTestGaits gaits;
    gaits.modifier.m_enableGaits = false;
    EXPECT_TRUE(gaits.step(0.6f).empty());
    // The time starts at 10 s, well past the minimum, which is why a first update can choose a
    // band at once. One step of 0.125 s is added even while gaits are off.
    EXPECT_FLOAT_EQ(gaits.modifier.m_elapsedTimeSinceTransition, 10.125f);
}

TEST(ZKEnergyModifierTest, IsValidNamesMissingOrUnorderedThresholds)
{
    ZKEnergyModifier empty;
    char const* reason = nullptr;
    EXPECT_FALSE(empty.isValid(reason));
    EXPECT_STREQ(reason, "You need to set thresholds");
    // An invalid node updates without choosing or sending.
    hkbContext context;
    hkbEventQueue queue;
    empty.activate(context);
    empty.updateWithQueue(context, 0.1f, queue);
    EXPECT_TRUE(queue.isEmpty());

    ZKEnergyModifierTestGaits gaits;
    EXPECT_TRUE(gaits.modifier.isValid(reason));
    // Lifts the middle band above the last one, which stays at 0.8.
    gaits.modifier.getThreshold(1).m_threshold = 0.9f;
    EXPECT_FALSE(gaits.modifier.isValid(reason));
    EXPECT_STREQ(reason, "Thresholds need to be in increasing order");
}
