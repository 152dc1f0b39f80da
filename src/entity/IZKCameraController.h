#pragma once
#include "core/math/ZKUVector3.h"
#include "entity/IZKController.h"

class IZKCameraTransitionEssentials;

// Moves a camera. Apart from activation, each operation has a default that does nothing or answers
// none, so a controller implements only what it takes part in: snapshots, transition states, magic
// moments.
class IZKCameraController : public IZKController
{
public:
    virtual void activateController() = 0;
    virtual void deactivateController() {}
    virtual void snapshotCurrentState() {}
    virtual void setActivationStateBySnapshot() {}
    virtual IZKCameraTransitionEssentials const* getDefaultState() const { return nullptr; }
    virtual void setDefaultState(IZKCameraTransitionEssentials const*) {}
    virtual IZKCameraTransitionEssentials const* getBackwardTransitionState() const { return nullptr; }
    virtual void setBackwardTransitionState(IZKCameraTransitionEssentials const*) {}
    virtual ZKUVector3 getApparentCameraPosition() const { return ZKUVector3::kVectorOrigin; }
    virtual bool snapshotStateByLookAt(ZKUVector3 const&, float*) { return false; }
    virtual bool isSuitableForMagicMoment() const { return false; }

    // The unit direction a share t of the way from a to b: the heading turns through the blended
    // horizontal directions while the height changes linearly. Where nothing is left to point
    // along (opposite headings met halfway, level), the answer is the zero vector.
    static ZKUVector3 interpolateCameraDirection(ZKUVector3 const& a, ZKUVector3 const& b, float t);
};
