#pragma once
#include "core/file/ZKUResourceLoader.h"

class ZKUXMLNode;

// Loads particle-system descriptions (resource type psys). A particle-system file is an XML file:
// the description is read from the XML resource of the same name, so the document is parsed and
// cached the way every XML file is.
class ZKRParticleSystemDescLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    ZKRParticleSystemDescLoader() : ZKUResourceLoader(kAllocBucket) {}

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    // From an open file, such as a package member: the file is parsed here.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
    // By name: the XML resource of the same name; null, with a report naming it, when there is none.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, ZKUnicodeString const& fileName,
                                             IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                                             IZKUResourceManager const& manager,
                                             IZKUFileSystemDrive* drive) const override;

private:
    ZKURefCountedConstPtr<IZKUResource> describe(ZKUResourceName const& name, ZKUXMLNode const& document,
                                                 IZKUResourceFactory& factory,
                                                 IZKUResourceManager const& manager) const;
};
