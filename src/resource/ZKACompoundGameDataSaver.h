/*
 * Gathers savers through addSaver and writes them as one block's payload when save runs, so each
 * must be added before that call and still be alive during it.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "resource/IZKGameDataSaver.h"

#include <vector>

// A block whose payload is the blocks of its savers, in the order they were added.
class ZKACompoundGameDataSaver : public IZKGameDataSaver
{
public:
    // ZKACompoundGameDataLoader and ZKAExternalCompoundGameDataSaver use this number too, so a
    // change reaches all three.
    static constexpr unsigned int kCurrentVersion = 1;

    explicit ZKACompoundGameDataSaver(bool ownsSavers) : mOwnsSavers(ownsSavers) {}
    ~ZKACompoundGameDataSaver() override;
    // A copy would share the saver pointers, and two owning copies would delete them twice.
    ZKACompoundGameDataSaver(ZKACompoundGameDataSaver const&) = delete;
    ZKACompoundGameDataSaver& operator=(ZKACompoundGameDataSaver const&) = delete;

    // The saver must not be null, since save dereferences it, and an owning object must get each
    // saver once.
    void addSaver(IZKGameDataSaver* saver) { mSavers.push_back(saver); }

    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockCompound; }
    unsigned int getVersion() const override { return kCurrentVersion; }

private:
    static constexpr eAllocBucket kAllocBucketSavers = static_cast<eAllocBucket>(28);

    std::vector<IZKGameDataSaver*, ZKAllocator<IZKGameDataSaver*, kAllocBucketSavers>> mSavers;
    bool mOwnsSavers;
};
