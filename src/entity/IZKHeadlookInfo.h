#pragma once
#include "core/math/ZKURefCounted.h"

class IZKEntity;
class ZKEntityHandle;

// Where an animal's head should look: the AI's head-look control writes it, the behaviour graph's
// head-look reads it. Held under the animal's "HeadlookInfo".
class IZKHeadlookInfo : public ZKURefCounted
{
public:
    virtual ~IZKHeadlookInfo() = default;
    virtual bool isAmbientTargetMoving() const = 0;
    virtual void setAmbientTargetMoving(bool moving) = 0;
    virtual IZKEntity const* getTarget() const = 0;
    virtual IZKEntity const* getAmbientTarget() const = 0;
    // Whether the target changed since the last update (and from creation until the first).
    virtual bool getTargetChanged() const = 0;
    virtual bool isPostGenerateEnabled() const = 0;
    virtual void setPostGenerateEnabled(bool enabled) = 0;
    virtual float getPostGenerateBlendWeight() const = 0;
    virtual void setPostGenerateBlendWeight(float weight) = 0;
    virtual float getBaseSpeed() const = 0;
    virtual void setBaseSpeed(float speed) = 0;
    // Starts a new round of change tracking.
    virtual void update() = 0;
    // The target is the handle's entity, null once it is gone; a different one marks a change.
    virtual void setTarget(ZKEntityHandle target) = 0;
    virtual void setAmbientTarget(IZKEntity const* target) = 0;
};
