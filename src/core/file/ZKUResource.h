#pragma once
#include "core/file/IZKUResource.h"

// Base of the engine's resources: the name and type given at construction, no size of its own.
class ZKUResource : public IZKUResource
{
public:
    ZKUResource(ZKUResourceName const& name, ZKUResourceType type) : mName(name), mType(type) {}

    ZKUResourceName const& getResourceName() const override { return mName; }
    ZKUResourceType getResourceType() const override { return mType; }
    unsigned int getResourceSize() const override { return 0; }

private:
    ZKUResourceName mName;
    ZKUResourceType mType;
};
