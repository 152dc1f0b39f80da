#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKActionFactoryManager.h"

// Builds actions on behalf of one entity through the shared manager: each description it builds
// from is stamped with the entity's handle under "TransientEntityHandle", which every later reader
// of the description then sees.
class ZKEntityActionFactoryManager final : public IZKActionFactoryManager
{
public:
    ZKEntityActionFactoryManager(IZKActionFactoryManager& shared, ZKEntityHandle const& entity);

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
    // The shared manager takes the factory.
    void addFactory(ZKActionFactoryTypes::eFactoryTypes type, IZKActionFactory* factory) override;

private:
    IZKActionFactoryManager& mShared;
    ZKEntityHandle mEntity;
};
