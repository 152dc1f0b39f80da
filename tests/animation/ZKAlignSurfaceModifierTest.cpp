/*
 * Checks that the modifier tilts a character to the ground found by rays under its feet, and that
 * it falls back to upright when it finds no usable ground. The main test places the character
 * above a tilted slab, runs modify many times and feeds each resulting placement back in, since
 * the tilt is reached gradually and has to settle. The last test gives foot indices outside the
 * skeleton and looks at the positions the modifier stored for them.
 */
#include "animation/nodes/ZKAlignSurfaceModifier.h"
#include "NodesTestCharacter.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A world holding a wide slab whose top passes through the origin, tilted by degrees about x.
hkpWorld* ZKAlignSurfaceTestSlope(hkReal degrees)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBodyCinfo info;
    auto* shape = new hkpBoxShape({10.0f, 0.5f, 10.0f, 0.0f});
    info.m_shape = shape;
    info.m_rotation.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f}, degrees * 0.0174533f);
    // The box reaches 0.5 to either side of its centre, so the centre goes 0.5 below the origin
    // along the tilted normal, not straight down. That keeps the top face through the origin at
    // any angle.
    info.m_position = info.m_rotation.rotate({0.0f, -0.5f, 0.0f, 0.0f});
    info.m_motionType = hkpMotion::MOTION_FIXED;
    auto* body = new hkpRigidBody(info);
    shape->removeReference();
    world->addEntity(body);
    // The world holds its own reference to the body by now; the caller gets the world's and has to
    // release it.
    body->removeReference();
    return world;
}

// The angle in degrees between the character's model up and a direction.
hkReal ZKAlignSurfaceTestTilt(NodesTestCharacter const& character, hkVector4 const& to)
{
    hkVector4 const up = character.m_worldFromModel.m_rotation.rotate({0.0f, 1.0f, 0.0f, 0.0f});
    hkReal const c = up.x * to.x + up.y * to.y + up.z * to.z;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN.
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) * 57.29578f;
}
} // namespace

TEST(ZKAlignSurfaceModifierTest, TheBodySettlesOnTheGroundUnderItsFeetButNeverOnAWall)
{
    struct Case
    {
        char const* what;
        hkReal slopeDegrees;
        bool world;
        bool override;
        hkReal startPitchDegrees;
        hkReal expectedTiltDegrees;
    } const cases[] = {
        {"a 20 degree slope", 20.0f, true, false, 0.0f, 20.0f},
        {"a surface steeper than 70 degrees counts as a miss", 75.0f, true, false, 0.0f, 0.0f},
        {"four misses: toward world up", 0.0f, false, false, 30.0f, 0.0f},
        {"overridden: no rays", 20.0f, true, true, 0.0f, 0.0f},
    };
    for (Case const& c : cases)
    {
        NodesTestCharacter character;
        hkpWorld* world = c.world ? ZKAlignSurfaceTestSlope(c.slopeDegrees) : nullptr;
        character.m_context.m_world = world;
        // On the 20 degree slope the ground under the ribcage lies at -0.36, so a front ray has to
        // span about 2.4 of its 5 units.
        character.m_worldFromModel.m_translation = {0.0f, 2.0f, 0.0f, 0.0f};
        character.m_worldFromModel.m_rotation.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f},
                                                           c.startPitchDegrees * 0.0174533f);
        ZKAlignSurfaceModifier modifier;
        // Front feet at the ribcage (1 m ahead), rear feet at the pelvis; rays long enough to reach the
        // ground.
        modifier.m_leftFrontFootIndex = modifier.m_rightFrontFootIndex = 2;
        modifier.m_leftRearFootIndex = modifier.m_rightRearFootIndex = 0;
        modifier.m_raycastDistanceDown = 5.0f;
        modifier.m_override = c.override;
        modifier.activate(character.m_context);
        for (int frame = 0; frame < 90; ++frame)
        {
            hkbGeneratorOutput output = character.makeOutput();
            modifier.modify(character.m_context, output);
            character.m_worldFromModel = output.getWorldFromModel();
        }
        hkQuaternion slope;
        slope.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f}, c.slopeDegrees * 0.0174533f);
        hkVector4 const normal = slope.rotate({0.0f, 1.0f, 0.0f, 0.0f});
        hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
        EXPECT_NEAR(ZKAlignSurfaceTestTilt(character, up), c.expectedTiltDegrees, 1.0f) << c.what;
        if (c.expectedTiltDegrees > 0.0f)
        {
            // The tilt from world up does not tell which way the body leans: 20 degrees the wrong
            // way would pass the check above, yet be 40 degrees off the normal.
            EXPECT_LT(ZKAlignSurfaceTestTilt(character, normal), 1.0f)
                << c.what << ": toward the slope's normal";
        }
        EXPECT_NEAR(character.m_worldFromModel.m_translation.y, 2.0f, 1e-3f) << c.what << ": height kept";
        // The 75 degree surface still counts as contact although it does not tilt the body; a
        // missing world or the override gives false.
        EXPECT_EQ(modifier.m_inContact, c.world && !c.override) << c.what;
        if (world)
            world->removeReference();
    }
}

TEST(ZKAlignSurfaceModifierTest, FeetOutsideTheSkeletonReadNoBone)
{
    NodesTestCharacter character;
    ZKAlignSurfaceModifier modifier;
    // Valid bones are 0 to 5, so this is the first index past the end; the next two are the
    // largest 16-bit value and a negative one.
    modifier.m_leftFrontFootIndex = 6;
    modifier.m_rightFrontFootIndex = 32767;
    modifier.m_leftRearFootIndex = -5;
    modifier.activate(character.m_context);
    hkbGeneratorOutput output = character.makeOutput();
    modifier.modify(character.m_context, output);
    for (hkVector4 const& foot : modifier.m_feetMS)
        EXPECT_EQ(foot.x * foot.x + foot.y * foot.y + foot.z * foot.z, 0.0f);
    // With no usable feet the mean normal has to stay a unit vector along world up, not become
    // zero.
    EXPECT_NEAR(modifier.m_meanSurfaceNormalWS.y, 1.0f, 1e-5f);
}
