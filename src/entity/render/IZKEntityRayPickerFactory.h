#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/render/IZKEntityRayPicker.h"
#include "property/keys/eZKCollisionLayer.h"

// Makes entity ray pickers; the caller holds each by its reference count.
class IZKEntityRayPickerFactory
{
public:
    virtual ~IZKEntityRayPickerFactory() = default;
    virtual ZKURefCountedPtr<IZKEntityRayPicker> createRayPicker(eZKCollisionLayer layer) const = 0;
};
