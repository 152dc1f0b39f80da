#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialCB.h"
#include "render/material/ZKRNameToModeEntry.h"

#include <deque>
#include <vector>

// The program's render modes. Handles are 0, 1, 2 ... in the order names are first asked for.
// A material without its own mode material gets one made from the mode's default once: the
// default itself, or for a material with alpha a copy carrying its colour texture.
class ZKRMaterialModeManager : public IZKRMaterialModeManager
{
public:
    ZKRMaterialModeManager() = default;
    ZKRMaterialModeManager(ZKRMaterialModeManager const&) = delete;
    ZKRMaterialModeManager& operator=(ZKRMaterialModeManager const&) = delete;
    ~ZKRMaterialModeManager() override { clear(); }

    unsigned int getModeHandle(char const* name) override;
    bool setDefaultModeMat(unsigned int mode, IZKRMaterial* material) override;
    void pushCurrentMode(unsigned int mode) override { mModeStack.push_back(mode); }
    void popCurrentMode() override;
    bool reserveScratch(unsigned int count) override;
    bool inMode() const override { return getCurrentMode() != kNoMode; }
    // More substitutions than reserved add groups; those handed out stay where they are.
    IZKRMaterial* substitute(IZKRMaterial* material, ZKRMaterialCB::CallbackGroup const* callbacks,
                             ZKRMaterialCB::CallbackGroup*& out, ZKUUniqueID& ids) override;

    // Null when none is set or the handle was never given out.
    IZKRMaterial* getDefaultModeMat(unsigned int mode) const;
    unsigned int getCurrentMode() const { return mModeStack.empty() ? kNoMode : mModeStack.back(); }
    // Stores and returns the material's mode material made from the mode's default; null without
    // a default.
    IZKRMaterial* initModeMaterialFromDefault(IZKRMaterial& material, unsigned int mode);
    void clear();

    unsigned int numScratchGroups() const { return static_cast<unsigned int>(mScratch.size()); }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucket>> mModeStack;
    std::vector<ZKURefCountedPtr<IZKRMaterial>, ZKAllocator<ZKURefCountedPtr<IZKRMaterial>, kAllocBucket>>
        mDefaults;
    // Sorted by name, byte by byte.
    std::vector<ZKRNameToModeEntry, ZKAllocator<ZKRNameToModeEntry, kAllocBucket>> mNames;
    // A deque, so that growing it leaves the groups already handed out in place.
    std::deque<ZKRMaterialCB::CallbackGroup, ZKAllocator<ZKRMaterialCB::CallbackGroup, kAllocBucket>>
        mScratch;
    unsigned int mScratchUsed = 0;
};
