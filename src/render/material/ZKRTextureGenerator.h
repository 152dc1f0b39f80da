#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRTextureGenerator.h"

#include <vector>

class IZKRTextureGenOp;

// A named list of owned operations run in order into one 32-bit RGBA texture.
class ZKRTextureGenerator : public IZKRTextureGenerator
{
public:
    explicit ZKRTextureGenerator(ZKStringToken const& name) : mName(name) {}
    ~ZKRTextureGenerator() override;
    ZKRTextureGenerator(ZKRTextureGenerator const&) = delete;
    ZKRTextureGenerator& operator=(ZKRTextureGenerator const&) = delete;

    ZKStringToken getName() const override { return mName; }
    // Locks level 0 of the destination and runs the active operations until one fails; false
    // without operations, when the lock fails or an operation fails. Scratch textures made on the
    // way are deleted before it returns.
    bool generate(ZKRTexture& destination, unsigned long index, IRALDevice& device) override;
    void getDestinationTextureSize(int& width, int& height) const override;

    // Takes ownership; null is ignored.
    void addGenOperator(IZKRTextureGenOp* op);
    void reserveGenOperators(unsigned long count) { mOps.reserve(count); }
    unsigned long getNumGenOperators() const { return mOps.size(); }
    IZKRTextureGenOp* getGenOperator(unsigned long index) const;

private:
    std::vector<IZKRTextureGenOp*, ZKAllocator<IZKRTextureGenOp*, eAllocBucket(50)>> mOps;
    ZKStringToken mName;
};
