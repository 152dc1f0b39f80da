#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/device/RALEffectSemantic.h"

#include <vector>

class IZKRMaterial;

// Copies chosen parameters and textures from one material to another, through both materials'
// translators. Whatever is missing on either side, parameters whose sizes differ and parameters
// larger than the copy buffer are passed over.
class ZKRMaterialParamTransferer
{
public:
    // The largest parameter copied.
    static constexpr unsigned int kBufferSize = 512;

    // Duplicates are copied twice.
    void addParamToTransfer(RALEffectSemantic const& semantic) { mParams.push_back(semantic); }
    void addTextureToTransfer(ZKStringToken const& semantic) { mTextures.push_back(semantic); }

    // The parameters, then the textures, in the order added.
    void transfer(ZKURefCountedPtr<IZKRMaterial> const& source,
                  ZKURefCountedPtr<IZKRMaterial> const& destination) const;
    void transferParams(IZKRMaterial const& source, IZKRMaterial& destination) const;
    void transferTextures(IZKRMaterial const& source, IZKRMaterial& destination) const;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    std::vector<RALEffectSemantic, ZKAllocator<RALEffectSemantic, kAllocBucket>> mParams;
    std::vector<ZKStringToken, ZKAllocator<ZKStringToken, kAllocBucket>> mTextures;
};
