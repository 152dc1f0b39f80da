#pragma once
#include "core/file/IZKDeviceMapper.h"
#include "core/memory/ZKMemoryOperators.h"

#include <vector>

// The registry that each file-layer interface keeps: one owned instance per physical device, found
// through the virtual device a caller names. The service provider fills it at start-up and empties
// it at shut-down.
template <class T> class FALDeviceRegistry
{
public:
    // Creates the table with one empty slot per physical device when there is none yet.
    static void init(IZKDeviceMapper& mapper)
    {
        if (mspInstances != nullptr)
        {
            return;
        }
        mspInstances =
            new (kAllocBucketFileLayer) Instances(static_cast<unsigned long>(mapper.getNumDevices()));
        mspDeviceMapper = mspInstances != nullptr ? &mapper : nullptr;
    }

    // Replaces (and deletes) the slot's instance; null empties the slot. An instance that has no
    // slot to go to (no table, index out of range) is deleted.
    static void setInstance(unsigned int index, IZKDeviceMapper& mapper, T* instance)
    {
        init(mapper);
        if (mspInstances == nullptr || index >= mspInstances->size())
        {
            delete instance;
            return;
        }
        delete (*mspInstances)[index];
        (*mspInstances)[index] = instance;
    }

    // Null for a device the mapper does not know or whose slot is empty.
    static T* getInstance(eZKVirtualDevices device)
    {
        if (mspInstances == nullptr)
        {
            return nullptr;
        }
        int const index = mspDeviceMapper->getPhysicalDevice(device);
        return index >= 0 && static_cast<unsigned int>(index) < mspInstances->size() ? (*mspInstances)[index]
                                                                                     : nullptr;
    }

    // Frees the table, not the instances it still holds, and forgets the mapper.
    static void clearInstanceContainer()
    {
        delete mspInstances;
        mspInstances = nullptr;
        mspDeviceMapper = nullptr;
    }

private:
    using Instances = std::vector<T*, ZKAllocator<T*, kAllocBucketFileLayer>>;

    static inline Instances* mspInstances = nullptr;
    static inline IZKDeviceMapper* mspDeviceMapper = nullptr;
};
