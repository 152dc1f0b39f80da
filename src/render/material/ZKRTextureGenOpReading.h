#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/material/IZKRTextureGenOp.h"
#include "render/model/ZKRPropKeys.h"

#include <cmath>

// Reading texture-generation descriptions.

// What every operation reads from its description: "Name" (empty when absent) and "Active" (true).
inline void readGenOpBasics(IZKRTextureGenOp& op, IZKPropertyMap const& description)
{
    op.setName(description.getStringToken(kNameToken, ZKStringToken()));
    op.setActive(description.getBool(kActiveToken, true));
}

// An opaque colour from a vector of red, green and blue; false when the key holds no vector or a
// value that is not finite (descriptions may come from a saved game).
inline bool readGenOpColor(IZKPropertyMap const& description, ZKPropertyKey const& key, ZKUColor& colour)
{
    ZKUVector3 const* const rgb = description[key].tryGet<ZKUVector3>();
    if (rgb == nullptr || !std::isfinite(rgb->x) || !std::isfinite(rgb->y) || !std::isfinite(rgb->z))
    {
        return false;
    }
    colour = ZKUColor(rgb->x, rgb->y, rgb->z, 1.0f);
    return true;
}

// The property map at a position of a description list; null for an element of another type.
inline IZKPropertyMap const* descriptionAt(IZKPropertyVector const& list, unsigned long index)
{
    ZKPropertyValue const* const value = list.at(index);
    auto const* const map = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    return map != nullptr ? map->get() : nullptr;
}

// A fresh Op read by its factory's reload; null, the operation destroyed, when that fails.
template <class Op, class Factory>
IZKRTextureGenOp* createGenOp(Factory const& factory, IZKPropertyMap const& description)
{
    auto* const op = new (eAllocBucket(41)) Op();
    if (!factory.reload(*op, description))
    {
        delete op;
        return nullptr;
    }
    return op;
}
