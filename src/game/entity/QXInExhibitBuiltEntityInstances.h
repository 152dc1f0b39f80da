#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKABuildDataVector.h"

#include <vector>

class IZKEntityMgr;
class IZKErrorHandler;
class IZKPropertyVector;
class IZKUMessageHandler;
class ZKABuildData;

// What the player built in one exhibit instance: the tree of build data (which item each slot
// holds, nested by parent slot), saved with the instance and placed again when the exhibit loads.
// Previews never persist: their roots are kept in the transient list and emptied before saving.
class QXInExhibitBuiltEntityInstances
{
public:
    QXInExhibitBuiltEntityInstances(IZKUMessageHandler& bus, IZKErrorHandler& errors);
    QXInExhibitBuiltEntityInstances(QXInExhibitBuiltEntityInstances const&) = delete;
    QXInExhibitBuiltEntityInstances& operator=(QXInExhibitBuiltEntityInstances const&) = delete;

    // Under its parent when found, else merged into a node of its name, else appended.
    void addEntity(ZKABuildData const& data);
    void removeEntity(unsigned int slotGUID);
    // Every preview root loses its item.
    void clearTransientBuildData();
    // The child of that name of the node with the parent's GUID; without such a node (or for GUID
    // 0) the top-level node of that name; null when none.
    ZKABuildData const* getBuildData(unsigned int parentGUID, ZKStringToken const& name);
    // Clears the previews first.
    ZKURefCountedPtr<IZKPropertyVector> serialize();
    void unserialize(ZKURefCountedPtr<IZKPropertyVector> const& forms);
    // "PlaceBuildItem" for every recorded slot, then, with placeDefaults, for every building point.
    void placeAllEntities(IZKEntityMgr& entities, bool placeDefaults);
    unsigned long getNumTransient() const { return mTransient.size(); }

private:
    // A preview root, found again by its place in the tree: a node may go with its parent's items.
    struct Transient
    {
        unsigned int parentGUID;
        ZKStringToken name;
    };

    ZKABuildData* find(unsigned int parentGUID, ZKStringToken const& name);

    IZKUMessageHandler& mBus;
    IZKErrorHandler& mErrors;
    ZKABuildDataVector mTrees;
    std::vector<Transient, ZKAllocator<Transient, static_cast<eAllocBucket>(13)>> mTransient;
};
