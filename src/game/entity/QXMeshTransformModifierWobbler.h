#pragma once
#include "render/model/ZKRMeshTransformModifier.h"

class IZKUTimekeeper;

// Rocks a mesh about its local Z axis while its entity is being modified: the swing grows toward
// the modification amount (at most "MaxAmplitude" radians) at one radian a second, shrinks
// geometrically once the amount falls, and ends at a zero crossing when amount, swing and amplitude
// are all small. Each swing after the first is shifted in phase by a random amount within
// "MaxPhaseShift", so neighbouring meshes do not rock in step; "Speed" is the phase's radians a
// second.
class QXMeshTransformModifierWobbler : public ZKRMeshTransformModifier
{
public:
    explicit QXMeshTransformModifierWobbler(IZKUTimekeeper const& time);

    void updateTransformModification(float amount, ZKUVector3 const& direction) override;
    void setModificationParameters(IZKPropertyMap const& parameters) override;
    IZKRMeshTransformModifier* clone() const override;

    // At rest, unbent, with a new random phase shift.
    void reset();
    void adjustCurrentAmplitude(float amount);
    void setRotation(float angle);

    float getAmplitude() const { return mAmplitude; }

private:
    IZKUTimekeeper const& mTime;
    float mPhase = 0.0f;
    float mAmplitude = 0.0f;
    float mPhaseShift = 0.0f;
    float mSpeed = 5.0f;
    float mMaxAmplitude = 0.25f;
    float mMaxPhaseShift = 1.0f;
};
