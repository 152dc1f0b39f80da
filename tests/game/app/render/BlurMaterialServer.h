/*
 * Stands in for the resource manager with one fake material built in memory, so code that loads
 * the blur material by name needs no resource files.
 */
#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "render/material/FakeMaterial.h"
#include "support/NullResourceManager.h"

// Serves a blur material "Materials/blurXY" with every slot and parameter the blur applier needs.
class BlurMaterialServer : public NullResourceManager
{
public:
    BlurMaterialServer()
    {
        material->addTexture("SourceTexture");
        material->addTexture("OffsetTexture");
        material->addParam("UVOffset", 16, true);
        material->addParam("WiiBlurStrength", 16, true);
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Every matching load returns the same object, which a test can also reach through the
        // public member.
        return name == ZKUResourceName(u"Materials/blurXY") ? material : nullptr;
    }
    ZKURefCountedPtr<FakeMaterial> material{new (kAllocBucketGeneral) FakeMaterial()};
};
