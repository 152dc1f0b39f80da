#pragma once
#include "core/memory/ZKAllocator.h"
#include "resource/ZKACompoundGameDataSaver.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKSaveBlockIDType.h"

#include <vector>

class IZKAResourceSystem;
class IZKPropertyMapSerializable;

// What the zoo data file holds: one property-map block per registered object, written in the
// order of registration, and a loader for each.
class QXSaveGameFactory
{
public:
    using Serializables =
        std::vector<IZKPropertyMapSerializable*, ZKAllocator<IZKPropertyMapSerializable*, kAllocBucketGeneral>>;

    explicit QXSaveGameFactory(IZKAResourceSystem& resources);

    void addSerializable(ZKSaveBlockIDType type, IZKPropertyMapSerializable& object);
    ZKACompoundGameDataSaver& getSaver() { return mSaver; }
    ZKAGameDataLoaderRegistry& getLoaderRegistry() { return mLoaders; }
    Serializables const& getSerializableList() const { return mSerializables; }

private:
    IZKAResourceSystem& mResources;
    ZKACompoundGameDataSaver mSaver{true};
    ZKAGameDataLoaderRegistry mLoaders{true};
    Serializables mSerializables;
};
