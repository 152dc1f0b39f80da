/*
 * Keeps the exhibit's build trees and, beside them, a list of where the preview roots sit. Adding
 * goes through the trees, and clearing looks each listed root up again with find before emptying
 * it. Because serialize clears first, saving also changes the live trees.
 */
#include "game/entity/QXInExhibitBuiltEntityInstances.h"

#include "entity/IZKEntityMgr.h"
#include "entity/ZKABuildData.h"
#include "game/entity/QXPlaceDefaultItemEntityOperator.h"
#include "property/value/IZKPropertyVector.h"

QXInExhibitBuiltEntityInstances::QXInExhibitBuiltEntityInstances(IZKUMessageHandler& bus, IZKErrorHandler& errors)
    : mBus(bus), mErrors(errors)
{
}

void QXInExhibitBuiltEntityInstances::addEntity(ZKABuildData const& data)
{
    // The flag and the key are read from the node add returns, not from the data passed in, so the
    // list describes what the trees hold.
    ZKABuildData* const node = mTrees.add(data);
    if (node != nullptr && node->isPreviewRoot())
    {
        mTransient.push_back(Transient{node->getParentGUID(), node->getName()});
    }
}

void QXInExhibitBuiltEntityInstances::removeEntity(unsigned int slotGUID)
{
    mTrees.remove(slotGUID);
}

void QXInExhibitBuiltEntityInstances::clearTransientBuildData()
{
    for (Transient const& transient : mTransient)
    {
        if (ZKABuildData* const node = find(transient.parentGUID, transient.name))
        {
            node->remove();
        }
    }
    // Roots that were not found are dropped too, so the count is 0 afterwards.
    mTransient.clear();
}

ZKABuildData const* QXInExhibitBuiltEntityInstances::getBuildData(unsigned int parentGUID, ZKStringToken const& name)
{
    return find(parentGUID, name);
}

ZKABuildData* QXInExhibitBuiltEntityInstances::find(unsigned int parentGUID, ZKStringToken const& name)
{
    // GUID 0, or a GUID such as 7 that no node has, leads to the top-level look-up. If node 7
    // exists but has no child of that name, the result is null, without falling back to the top
    // level.
    ZKABuildData const* const parent = parentGUID != 0 ? mTrees.getParentOf(parentGUID) : nullptr;
    // The nodes are this record's own; only the look-up below a node is const.
    return parent != nullptr ? const_cast<ZKABuildData*>(parent->getChild(name)) : mTrees.getChildNonConst(name);
}

ZKURefCountedPtr<IZKPropertyVector> QXInExhibitBuiltEntityInstances::serialize()
{
    clearTransientBuildData();
    return mTrees.serialize();
}

void QXInExhibitBuiltEntityInstances::unserialize(ZKURefCountedPtr<IZKPropertyVector> const& forms)
{
    mTrees.unserialize(forms, mErrors);
}

void QXInExhibitBuiltEntityInstances::placeAllEntities(IZKEntityMgr& entities, bool placeDefaults)
{
    mTrees.placeAllEntities(mBus, entities);
    if (placeDefaults)
    {
        QXPlaceDefaultItemEntityOperator defaults(mBus);
        entities.operateOnEntities(defaults);
    }
}
