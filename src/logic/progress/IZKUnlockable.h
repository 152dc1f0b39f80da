#pragma once
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

// An item the game keeps locked until a task opens it or tokens buy it.
class IZKUnlockable
{
public:
    virtual ~IZKUnlockable() = default;
    virtual ZKIdentifier const& getID() const = 0;
    // The task whose completion opens the item; invalid when none does.
    virtual ZKIdentifier const& getRequirement() const = 0;
    // The localisation id of the item's title; may be empty.
    virtual ZKStringToken const& getLocID() const = 0;
    // The token cost.
    virtual unsigned int getCost() const = 0;
    virtual bool isUnlocked() const = 0;
    virtual void unlock() = 0;
    // Back to the state the item starts in.
    virtual void reset() = 0;
};
