#pragma once
#include "core/file/ZKUResource.h"

#include <memory>

class IZKUSynchronousFile;
class hkLoader;
class hkbClipGenerator;
struct hkRootLevelContainer;
struct hkaAnimationContainer;

// One animation file (resource type 17), shared by every clip of its name through the resource
// cache. The kit loader owns what the file holds.
class ZKHavokAnimationResource : public ZKUResource
{
public:
    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypeHavokAnimation; }

    explicit ZKHavokAnimationResource(ZKUResourceName const& name);
    ~ZKHavokAnimationResource() override;
    ZKHavokAnimationResource(ZKHavokAnimationResource const&) = delete;
    ZKHavokAnimationResource& operator=(ZKHavokAnimationResource const&) = delete;

    // True when the kit read the file and found an animation in it.
    bool loadFile(IZKUSynchronousFile& file);
    // Gives the clip a control over the file's first animation; false when there is none.
    bool setAnimationData(hkbClipGenerator& clip) const;
    hkaAnimationContainer const* getAnimationContainer() const { return mpContainer; }
    unsigned int getResourceSize() const override { return 0; }

private:
    std::unique_ptr<hkLoader> mLoader;
    hkRootLevelContainer* mpRoot = nullptr;
    hkaAnimationContainer* mpContainer = nullptr;
};
