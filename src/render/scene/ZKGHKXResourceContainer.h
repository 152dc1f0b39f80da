#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/scene/ZKGHKXResource.h"

#include <utility>

// Base of objects that point into a scene file's loaded data: the file stays loaded while they
// live.
class ZKGHKXResourceContainer
{
public:
    explicit ZKGHKXResourceContainer(ZKURefCountedConstPtr<ZKGHKXResource> resource)
        : mResource(std::move(resource))
    {
    }
    virtual ~ZKGHKXResourceContainer() = default;

protected:
    ZKGHKXResource const* getHKXResource() const { return mResource.get(); }

private:
    ZKURefCountedConstPtr<ZKGHKXResource> mResource;
};
