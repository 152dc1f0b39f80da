#pragma once
#include "entity/IZKSpawnedObjectOperator.h"

class ZKInstanceCap;

// Searches the spawned objects of one or more caps for the one that evaluate prefers.
class ZKInstanceCappedEntitySelector : public IZKSpawnedObjectOperator
{
public:
    void startSearchingInstanceCap(ZKInstanceCap* cap) { mSearched = cap; }
    void operate(ZKSpawnedObjectHandle const& handle) override;
    // Whether the handle replaces what was found so far.
    virtual bool evaluate(ZKSpawnedObjectHandle const& handle) = 0;

    ZKSpawnedObjectHandle const& getFoundHandle() const { return mFound; }
    // Null when nothing was found.
    ZKInstanceCap* getOwningInstanceCap() const { return mFoundCap; }

private:
    ZKSpawnedObjectHandle mFound;
    ZKInstanceCap* mFoundCap = nullptr;
    ZKInstanceCap* mSearched = nullptr;
};
