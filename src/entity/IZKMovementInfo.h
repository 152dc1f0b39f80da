#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKMovementModeTypes.h"
#include "property/keys/ePerceptionInfoTypes.h"

#include <vector>

class IZKEntity;
class ZKPerceptionInfo;
class ZKUTransform;
class ZKUVector3;

// Where an animal should move and what it should face, as slots of its perception records, and
// how: written by its behaviour states, read by its movement. Held in its "MovementInfo".
class IZKMovementInfo : public ZKURefCounted
{
public:
    using AnimalList = std::vector<ZKPerceptionInfo*, ZKAllocator<ZKPerceptionInfo*, kAllocBucketGeneral>>;

    virtual ~IZKMovementInfo() = default;
    virtual bool hasChanged() const = 0;
    virtual void clearChanged() = 0;
    virtual void setMoveTargetType(ePerceptionInfoTypes type) = 0;
    virtual void setAlignmentTargetType(ePerceptionInfoTypes type) = 0;
    virtual bool hasMoveTarget() const = 0;
    virtual ZKUTransform getMoveTarget() const = 0;
    virtual IZKEntity* getMoveTargetAsEntity() const = 0;
    virtual ZKUTransform getAlignmentTarget() const = 0;
    virtual void setMoveMode(ZKMovementModeTypes::eMovementModes mode) = 0;
    virtual ZKMovementModeTypes::eMovementModes getMoveMode() const = 0;
    virtual ZKUVector3 getMoveStartPos() const = 0;
    virtual bool isMoveStartPosValid() const = 0;
    virtual void addAnimalInfo(ZKPerceptionInfo* record) = 0;
    virtual void removeAnimalInfo(ZKPerceptionInfo* record) = 0;
    virtual AnimalList const& getAnimalInfoVector() const = 0;
};
