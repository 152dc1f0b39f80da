#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKErrorHandler;

// Loads light-rig files (".lightrig"): XML whose root element holds "objectLights", the light
// matrix of the rig, set to time 0 with its device lights made.
class ZKRLightRigLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    explicit ZKRLightRigLoader(IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null, with a report, for a file that does not parse, has no root or no "objectLights", or
    // a factory that makes no rig.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    void report(ZKUResourceName const& name, char const* what) const;

    IZKErrorHandler& mErrors;
};
