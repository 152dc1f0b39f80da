#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// Turns a jump target into the parameters of a jump blend: at activation (or on the next update after its
// reset event) it maps the jump's height, relative to the character's size, between the minimum and maximum
// height into the blend value and works out the horizontal direction of the jump or of the landing. Its
// output members carry them to the graph's variables; it leaves the pose as it comes.
class ZKJumpModifier : public hkbModifier
{
public:
    // A node with these settings and a fresh state.
    ZKJumpModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void update(hkbContext const& context, hkReal timestep) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    // A target nearer than this horizontally gives the character's own forward as the direction.
    static constexpr hkReal kMinHorizontalDistance = 0.05f;

    void initializeJumpVariables(hkbContext const& context);
    void updateOutputJumpVariables();

    hkVector4 m_jumpTargetWS;
    hkVector4 m_directionAfterLandingWS{0.0f, 0.0f, 1.0f, 0.0f};
    hkReal m_minJumpHeight = 0.0f;
    hkReal m_maxJumpHeight = 1.0f;
    hkReal m_jumpBlendValue = 0.0f;
    hkReal m_jumpBlendTransitionX = 0.0f;
    hkReal m_jumpBlendTransitionZ = 0.0f;
    hkReal m_jumpBlendTransitionDirX = 0.0f;
    hkReal m_jumpBlendTransitionDirZ = 0.0f;
    hkInt32 m_resetJumpParametersEvent = -1;
    bool m_useLandingDirection = false;
    hkReal m_cachedJumpBlendValue = 0.0f;
    hkReal m_cachedJumpBlendTransitionX = 0.0f;
    hkReal m_cachedJumpBlendTransitionZ = 0.0f;
    hkReal m_cachedJumpBlendTransitionDirX = 0.0f;
    hkReal m_cachedJumpBlendTransitionDirZ = 0.0f;
    bool m_resetJumpParametersOnNextUpdate = false;
};
