#pragma once
#include "core/math/ZKURefCounted.h"
#include "game/app/registry/eQXThrowResponseType.h"

class IZKEntity;
class ZKUVector3;

// What a carried item does when the player throws it, instead of taking the impulse itself.
// Responses are shared through counted pointers; an item holds its own under "ThrowResponse".
class IQXThrowResponse : public ZKURefCounted
{
public:
    virtual ~IQXThrowResponse() = default;
    virtual void onThrow(IZKEntity& item, ZKUVector3 const& impulse) = 0;
    virtual eQXThrowResponseType getType() const = 0;
};
