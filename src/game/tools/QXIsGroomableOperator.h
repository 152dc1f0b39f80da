#pragma once
#include "entity/IZKEntityOperator.h"

// Whether a care tool may take an entity under the pointer as its target: a groomable animal,
// unless another animal's magic moment is under way; a groom occluder is accepted too, so that a
// search stops at it and finds nothing behind it.
class QXIsGroomableOperator : public IZKEntityOperator
{
public:
    bool operateOnEnt(IZKEntity& entity) override;
};
