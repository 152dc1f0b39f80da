#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

class IZKErrorHandler;
class IZKUResourceManager;
class QXInstanceDataManager;

// Strips a star animal's entity instance down to the keys a save keeps of it, and takes its
// thumbnail out; its full data comes from the disc again when it loads. Other instances are left as
// they are.
class QXPrepareStarAnimalForSave : public IZKPropertyMapOperator
{
public:
    static constexpr char16_t kKeepListName[] = u"Actors/Animal/Data/StarAnimalSaveToInstanceData.dsc";

    // Reads the keep list; without one, with a report, a star animal keeps nothing.
    QXPrepareStarAnimalForSave(IZKUResourceManager& resources, QXInstanceDataManager& thumbnails,
                               IZKErrorHandler& errors);

    void operate(IZKPropertyMap& map) override;

private:
    bool keeps(ZKPropertyKey const& key) const;

    QXInstanceDataManager& mThumbnails;
    std::vector<ZKPropertyKey, ZKAllocator<ZKPropertyKey, static_cast<eAllocBucket>(50)>> mKeep;
};
