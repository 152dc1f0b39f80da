#pragma once
#include "core/math/ZKURefCounted.h"
#include "property/keys/ZKPropertyType.h"

class IZKEntity;

// One test or action applied to one entity at a time: a filter for type caches and searches, an
// action (delete, send a message) or a probe (ray casts). Shared through counted pointers so that
// operators can be property values.
class IZKEntityOperator : public ZKURefCounted
{
public:
    virtual ~IZKEntityOperator() = default;
    virtual bool operateOnEnt(IZKEntity& entity) = 0;
    // The property type under which the operator is stored as a value.
    virtual ZKPropertyType getOperatorType() const { return kPropertyType_EntityOperator; }
};
