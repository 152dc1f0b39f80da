#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that shapes a jump toward a landing point through blend outputs. Graph files name it and give
// its members; it leaves the pose as it comes.
class ZKJumpModifier : public hkbModifier
{
public:
    // A node with these settings and a fresh state.
    ZKJumpModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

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
