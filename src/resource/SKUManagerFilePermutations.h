#pragma once
#include "core/file/IZKUFileSystem.h"
#include "resource/IZKUSKUManager.h"

// Walks the SKU variants of a name for the file system's directory drives: every root and leaf
// pair, root major, in list order. Done until begin; never the bare name.
class SKUManagerFilePermutations : public IZKUFileSystem::IFilenamePermutations
{
public:
    explicit SKUManagerFilePermutations(IZKUSKUManager const& manager)
        : mManager(manager), mOuter(manager.SKUs().size()), mInner(manager.SKUs().size())
    {
    }

    void begin() override;
    void next() override;
    void apply(ZKUnicodeString const& name, ZKUnicodeString& candidate) override;
    bool done() override { return mOuter >= mManager.SKUs().size(); }

private:
    IZKUSKUManager const& mManager;
    unsigned long mOuter;
    unsigned long mInner;
};
