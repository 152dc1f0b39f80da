#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// A graph node that scales the character, its head and its ears. Graph files name it and give its members; it
// leaves the pose as it comes.
class ZKScaleModifier : public hkbModifier
{
public:
    // A node with these settings and a fresh state.
    ZKScaleModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    hkReal m_scale = 1.0f;
    hkReal m_headScale = 1.0f;
    hkReal m_earScale = 1.0f;
    hkInt16 m_headBoneStartIndex = -1;
    hkInt16 m_headBoneEndIndex = -1;
    hkInt16 m_leftEarBoneStartIndex = -1;
    hkInt16 m_leftEarBoneEndIndex = -1;
    hkInt16 m_rightEarBoneStartIndex = -1;
    hkInt16 m_rightEarBoneEndIndex = -1;
    bool m_enableScale = true;
};
