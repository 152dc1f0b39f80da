#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKPerceptionInfoContainer;

// Gives an animal the records its AI keeps (the animal AI supplies it): "MovementInfo" over the
// animal's perception container and "TouchReactionInfo".
class IZKAnimalRecordFactory
{
public:
    virtual ~IZKAnimalRecordFactory() = default;
    virtual void addRecords(IZKPropertyMap& animal, ZKURefCountedPtr<ZKPerceptionInfoContainer> const& perception) = 0;
};
