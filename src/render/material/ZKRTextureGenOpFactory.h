#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/material/IZKRTextureGenOpFactory.h"

#include <map>

class IZKUResourceManager;

// Builds operations by their "TextureGenOpName": "LayerBlender" or "ColorFill".
class ZKRTextureGenOpFactory : public IZKRTextureGenOpFactory
{
public:
    explicit ZKRTextureGenOpFactory(IZKUResourceManager const& resources);
    ~ZKRTextureGenOpFactory() override;
    ZKRTextureGenOpFactory(ZKRTextureGenOpFactory const&) = delete;
    ZKRTextureGenOpFactory& operator=(ZKRTextureGenOpFactory const&) = delete;

    // Null, with a report for a name that is given but unknown, when no sub-factory builds it.
    IZKRTextureGenOp* create(IZKPropertyMap const& description) const override;
    bool reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const override;
    // The sub-factory of the description's operation type, or null.
    IZKRTextureGenOpFactory const* getFactory(IZKPropertyMap const& description) const;

private:
    std::map<ZKStringToken, IZKRTextureGenOpFactory*, std::less<ZKStringToken>,
             ZKAllocator<std::pair<ZKStringToken const, IZKRTextureGenOpFactory*>, eAllocBucket(41)>>
        mFactories;
};
