/*
 * Runs a list of operations over one locked texture, each working on the texels the one before it
 * left. The generator owns the operations and lends them two scratch texture pointers for the
 * length of a run.
 */
#include "render/material/ZKRTextureGenerator.h"

#include "render/device/IRALTexture.h"
#include "render/material/IZKRTextureGenOp.h"
#include "render/material/ZKRTexture.h"

#include <algorithm>

ZKRTextureGenerator::~ZKRTextureGenerator()
{
    for (IZKRTextureGenOp* op : mOps)
    {
        delete op;
    }
}

void ZKRTextureGenerator::addGenOperator(IZKRTextureGenOp* op)
{
    if (op != nullptr)
    {
        mOps.push_back(op);
    }
}

IZKRTextureGenOp* ZKRTextureGenerator::getGenOperator(unsigned long index) const
{
    return index < mOps.size() ? mOps[index] : nullptr;
}

void ZKRTextureGenerator::getDestinationTextureSize(int& width, int& height) const
{
    width = height = 0;
    for (IZKRTextureGenOp const* op : mOps)
    {
        int opWidth = 0, opHeight = 0;
        op->getDestinationTextureSize(opWidth, opHeight);
        // The sides are taken separately, so 512 x 64 and 128 x 256 give 512 x 256. Inactive
        // operations count too, and 0 x 0 means that none asks for a size.
        width = std::max(width, opWidth);
        height = std::max(height, opHeight);
    }
}

bool ZKRTextureGenerator::generate(ZKRTexture& destination, unsigned long, IRALDevice& device)
{
    if (mOps.empty())
    {
        return false;
    }
    unsigned int pitch = 0;
    unsigned char* const texels = destination.lock(pitch, 0, kRALCubemapFace_None);
    if (texels == nullptr)
    {
        return false;
    }
    IRALTexture* scratch1 = nullptr;
    IRALTexture* scratch2 = nullptr;
    bool result = true;
    for (auto op = mOps.begin(); result && op != mOps.end(); ++op)
    {
        if ((*op)->isActive())
        {
            (*op)->setup(device, scratch1, scratch2);
            // The result of setup is not used; an operation that lacks what it needs reports that
            // here.
            result = (*op)->operate(texels, pitch, destination);
        }
    }
    // Reached after a failure too, with the texels of earlier operations already written.
    destination.unlock();
    delete scratch1;
    delete scratch2;
    return result;
}
