#pragma once
#include "physics/IZKCollisionGroup.h"

class IZKErrorHandler;
class hkpWorld;

// A system group taken from the group filter installed in the world when its id is first asked
// for: the first group after a filter was installed answers 2, the next 3, and so on. Asked while
// the world has no group filter it answers 0, with a report, and asks again next time.
class ZKHavokCollisionGroup : public IZKCollisionGroup
{
public:
    ZKHavokCollisionGroup(hkpWorld& world, IZKErrorHandler& errors) : mpWorld(&world), mErrors(errors) {}

    unsigned int getCollisionGroupID() const override;

private:
    mutable hkpWorld* mpWorld;
    IZKErrorHandler& mErrors;
    mutable unsigned int mId = 0;
};
