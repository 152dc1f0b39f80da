/*
 * Looks the colour list up once, at construction, and afterwards answers from that list without
 * going back to the instance data.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"

// An animal's colour-ID colours ("TextureColorIDList"); none without the list.
class QXColorIndex
{
public:
    explicit QXColorIndex(IZKPropertyMap const& instanceData)
        : mColors(instanceData.getPropertyVector(kTextureColorIDListToken, nullptr))
    {
    }
    unsigned long getColorCount() const { return mColors ? mColors->size() : 0; }
    IZKPropertyVector const* getColors() const { return mColors.get(); }

private:
    // Holds a counted reference, so the list stays alive as long as this object; null when the
    // property is absent.
    ZKURefCountedConstPtr<IZKPropertyVector> mColors;
};
