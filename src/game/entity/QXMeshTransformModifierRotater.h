#pragma once
#include "core/math/ZKUVector3.h"
#include "render/model/ZKRMeshTransformModifier.h"

class IZKUTimekeeper;

// Turns a mesh steadily about an axis ("Axis", up by default), whatever its entity's modification:
// at the speed it was made with, or, made without one, at a random speed (radians a second) that its
// parameters may draw again between "MinSpeed" and "MaxSpeed".
class QXMeshTransformModifierRotater : public ZKRMeshTransformModifier
{
public:
    // speed null: a random speed in [0, 0.125].
    QXMeshTransformModifierRotater(IZKUTimekeeper const& time, float const* speed);

    void updateTransformModification(float amount, ZKUVector3 const& direction) override;
    void setModificationParameters(IZKPropertyMap const& parameters) override;
    IZKRMeshTransformModifier* clone() const override;

private:
    IZKUTimekeeper const& mTime;
    ZKUVector3 mAxis{0.0f, 1.0f, 0.0f};
    float mSpeed;
    float mAngle = 0.0f;
    bool mRandomSpeed;
};
