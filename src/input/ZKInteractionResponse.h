#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

// One response of an interactable entity, described by a property map.
class ZKInteractionResponse
{
public:
    explicit ZKInteractionResponse(ZKURefCountedPtr<IZKPropertyMap> description)
        : mDescription(std::move(description))
    {
    }

    ZKURefCountedPtr<IZKPropertyMap> const& getDescription() const { return mDescription; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
};
