#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/ZKSettingParameterizationHandler.h"

#include <vector>

// What the surface-properties data says about each surface type (the step sound, the footstep
// particles, the impact material, and so on), by key. The data holds one map per surface name;
// "Plastic", the last name, has no surface type of its own. Defined in this header: the input and
// particle layers below the sound library read it.
class ZKSurfaceTypeAttributeMapper
{
public:
    ZKSurfaceTypeAttributeMapper()
    {
        for (char const* name : {"Invalid", "Dirt", "Grass", "Foliage", "Water", "Sky", "Ice", "Snow", "SoundOnly",
                                 "Cave", "Plastic"})
        {
            mKeys.emplace_back(ZKStringToken(name));
        }
    }

    // Keeps the data and lists each surface's map with the handler, so that the current setting's
    // overrides reach it.
    void setSurfaceProps(ZKURefCountedPtr<IZKPropertyMap> data, ZKSettingParameterizationHandler& handler)
    {
        mData = data;
        for (ZKPropertyKey const& key : mKeys)
        {
            if (ZKURefCountedPtr<IZKPropertyMap> const surface = data ? data->getPropertyMap(key, nullptr) : nullptr)
            {
                handler.addParameterizableDataSet(surface);
            }
        }
    }

    // The null property for "Invalid" and wherever the data gives no value.
    ZKPropertyValue const& getSurfaceProperty(eZKSurfaceType type, ZKPropertyKey const& key) const
    {
        ZKPropertyKey const* const surfaceKey = type != kSurfaceTypeInvalid ? keyOf(type) : nullptr;
        return surfaceKey != nullptr ? getSurfaceProperty(*surfaceKey, key) : ZKPropertyValue::getNullProperty();
    }
    ZKPropertyValue const& getSurfaceProperty(ZKPropertyKey const& surfaceKey, ZKPropertyKey const& key) const
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const surface =
            mData ? mData->getPropertyMapConst(surfaceKey, nullptr) : nullptr;
        // The value lives in the surface's map, which the data keeps.
        return surface ? (*surface)[key] : ZKPropertyValue::getNullProperty();
    }
    // The surface type's whole map, through which a surface answers interactions; null without data.
    ZKURefCountedConstPtr<IZKPropertyMap> getSurfaceProperties(eZKSurfaceType type) const
    {
        ZKPropertyKey const* const surfaceKey = keyOf(type);
        return mData && surfaceKey != nullptr ? mData->getPropertyMapConst(*surfaceKey, nullptr) : nullptr;
    }

private:
    ZKPropertyKey const* keyOf(eZKSurfaceType type) const
    {
        auto const index = static_cast<unsigned long>(type);
        return index < mKeys.size() ? &mKeys[index] : nullptr;
    }

    ZKURefCountedConstPtr<IZKPropertyMap> mData;
    std::vector<ZKPropertyKey, ZKAllocator<ZKPropertyKey, static_cast<eAllocBucket>(13)>> mKeys;
};
