#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGameStateTracker;
class ZKEntityHandle;
class ZKPropertyKey;
class ZKUTimekeeper;

// Copies chosen properties of its entity (its own map first, then its "EntityVariables") into a
// game-state tracker at construction and then once per interval, so that tasks can test them.
// Only changed values are written, so the tracker's observers hear real changes only.
class ZKEntityTrackerController final : public ZKController
{
public:
    ZKEntityTrackerController(IZKUMessageHandler& handler, unsigned int id, IZKGameStateTracker& tracker,
                              ZKEntityHandle& entity, ZKUTimekeeper const& timekeeper,
                              unsigned int intervalMs, ZKURefCountedConstPtr<IZKPropertyVector> properties);

    void update() override;
    void updateProperties();
    void updateProperty(ZKPropertyKey const& key);

private:
    ZKURefCountedConstPtr<IZKPropertyVector> mProperties;
    ZKURefCountedPtr<ZKArchetypePropertyMap> mView;
    IZKGameStateTracker& mTracker;
    ZKUTimekeeper const& mTimekeeper;
    unsigned int mInterval;
    unsigned int mNextCopy;
};
