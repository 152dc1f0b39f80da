#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUnlockable;
class ZKATokenConstants;

// Makes unlockables from entries of the unlock data, costs looked up in the token constants.
class ZKAUnlockableFactory
{
public:
    explicit ZKAUnlockableFactory(ZKATokenConstants const& tokenConstants);

    // Null for an entry without an id, and for one with neither requirement nor cost: such an item
    // is always unlocked and needs no object.
    IZKUnlockable* createUnlockable(ZKURefCountedPtr<IZKPropertyMap> const& entry) const;

private:
    unsigned int cost(IZKPropertyMap const& entry) const;

    ZKATokenConstants const& mTokenConstants;
};
