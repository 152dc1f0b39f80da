#pragma once
#include "entity/IZKAnimalRecordFactory.h"

// Gives an animal its movement record (over its perception records) under "MovementInfo" and its
// touch-reaction record under "TouchReactionInfo".
class JVRAnimalRecordFactory final : public IZKAnimalRecordFactory
{
public:
    void addRecords(IZKPropertyMap& animal,
                    ZKURefCountedPtr<ZKPerceptionInfoContainer> const& perception) override;
};
