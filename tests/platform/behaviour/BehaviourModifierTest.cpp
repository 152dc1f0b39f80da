/*
 * Tests a modifier that edits the pose of a wrapped generator, and the shapes of the blend curves.
 * In the first test an update advances both the clip and the modifier, then generate writes the
 * clip's pose and lets the modifier change it. The curve test is a plain table of inputs and
 * results and needs no graph.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlendCurveUtils.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"

#include <gtest/gtest.h>

namespace
{
// Moves bone 0 up by the time it has been updated for.
class BehaviourTestLiftModifier : public hkbModifier
{
public:
    void update(hkbContext const& context, hkReal timestep) override
    {
        static_cast<void>(context);
        // Time adds up here and not in modify, so generating again without an update gives the
        // same lift.
        m_lift += timestep;
    }
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override
    {
        static_cast<void>(context);
        // This adds to what the output already holds, so the child must write its pose first on
        // each generate, or the lift would pile up.
        output.accessPoseLocal()[0].m_translation.y += m_lift;
    }

    hkReal m_lift = 0.0f;
};
} // namespace

TEST(BehaviourModifierTest, ModifierGeneratorChangesItsChildsOutputWhileEnabled)
{
    BehaviourTestClip clip(1.0f, 0.0f);
    auto* lift = new BehaviourTestLiftModifier();
    auto* wrapper = new hkbModifierGenerator(clip.generator, lift);
    // The wrapper holds its own reference, which keeps lift usable further down.
    lift->removeReference();
    hkbBehaviorGraph graph;
    graph.setRootGenerator(wrapper);
    wrapper->removeReference();
    char const* reason = nullptr;
    ASSERT_TRUE(wrapper->isValid(reason)) << reason;

    hkbContext context;
    hkbEventQueue queue;
    graph.activate(context);
    graph.update(context, 0.5f, queue);
    hkbGeneratorOutput output(1);
    graph.generate(context, output);
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 0.5f, 1e-4f);
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.y, 0.5f, 1e-4f);

    // Disabling stops both halves of the modifier: m_lift stays at 0.5, so its update was skipped,
    // and y is back at 0 although the output is reused. The clip itself plays on to 0.75.
    lift->m_enable = false;
    graph.update(context, 0.25f, queue);
    graph.generate(context, output);
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(output.getPoseLocal()[0].m_translation.y, 0.0f);
    EXPECT_FLOAT_EQ(lift->m_lift, 0.5f);
}

TEST(BehaviourBlendCurveTest, CurvesRunFromZeroToOneWithTheirShapes)
{
    using Curves = hkbBlendCurveUtils;
    // The smooth values fit 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The two mixed
    // curves lie above and below the straight line at 0.5, by 0.125 each.
    struct Case
    {
        Curves::BlendCurve curve;
        // Values outside 0 to 1 are clamped, so 2 gives 1 and -1 gives 0. An unknown curve, such
        // as 9 in the last row, acts as linear.
        hkReal t;
        hkReal expected;
    } const cases[] = {
        {Curves::BLEND_CURVE_SMOOTH, 0.0f, 0.0f},           {Curves::BLEND_CURVE_SMOOTH, 0.5f, 0.5f},
        {Curves::BLEND_CURVE_SMOOTH, 0.25f, 0.15625f},      {Curves::BLEND_CURVE_LINEAR, 0.3f, 0.3f},
        {Curves::BLEND_CURVE_LINEAR_TO_SMOOTH, 0.5f, 0.625f}, {Curves::BLEND_CURVE_SMOOTH_TO_LINEAR, 0.5f, 0.375f},
        {Curves::BLEND_CURVE_SMOOTH_TO_LINEAR, 1.0f, 1.0f}, {Curves::BLEND_CURVE_LINEAR_TO_SMOOTH, 2.0f, 1.0f},
        {Curves::BLEND_CURVE_SMOOTH, -1.0f, 0.0f},          {static_cast<Curves::BlendCurve>(9), 0.4f, 0.4f},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(Curves::evaluateBlendCurve(c.curve, c.t), c.expected, 1e-6f) << int(c.curve) << " " << c.t;
}
