#pragma once
#include "entity/IZKControllerFactory.h"
#include "logic/ZKStoredPropertyMapState.h"

class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ZKEnabler;

// Makes bounce controllers ("ScaleTime" 1.5 s, "NumOscillations" 5, "BouncyFactor" 5 by default),
// at most one per entity in its life: the entity keeps a flag of this factory's.
class ZKABounceControllerFactory final : public IZKControllerFactory
{
public:
    ZKABounceControllerFactory(IZKUTimekeeper const& timekeeper, IZKUGUIDGenerator& guidGenerator,
                               ZKEnabler const& enabler);

    // Null for an entity that had one already, or that no longer resolves.
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDGenerator;
    ZKStoredPropertyMapState<bool> mMade;
    ZKEnabler const& mEnabler;
};
