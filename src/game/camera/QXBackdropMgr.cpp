/*
 * Keeps a setting's backdrops from their description to their unloading. Names and files sit in a
 * vector sorted by name; a request by name is turned into a file, matched against the loaded
 * backdrops and passed to the loader when none matches. mLoaded owns the backdrops, while mActive
 * and mpMain merely point at them and so must be emptied before the backdrops are destroyed.
 */
#include "game/camera/QXBackdropMgr.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntityMgr.h"
#include "game/camera/IZKBackdrop.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/camera/QXBackdropLoader.h"
#include "physics/IZKPhysicsShapePool.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

QXBackdropMgr::QXBackdropMgr(IZKUMessageHandler& bus, IZKEntityMgr& entities, IZKUResourceManager& resources,
                             IZKPhysicsShapePool* shapes, QXBackdropLoader& loader,
                             ZKURefCountedPtr<IZKPropertyMap> settings)
    : mBus(bus), mResources(resources), mLoader(loader), mpShapes(shapes), mEntities(entities),
      mSettings(std::move(settings))
{
}

// Unloading uses the loader, the entity manager, the bus and the resource manager, so these must
// outlive this object.
QXBackdropMgr::~QXBackdropMgr()
{
    unloadAllBackdrops();
}

// Inserting at the lower bound keeps the vector sorted, which the binary search depends on. A name
// already present keeps its place and takes the new file.
void QXBackdropMgr::addBackdropDescription(ZKIdentifier const& name, ZKUnicodeStringToken const& file)
{
    auto const at = lowerBound(name);
    if (at != mDescriptions.end() && at->first == name)
    {
        // The search yields a const iterator, so the entry is reached again by its index in order
        // to be changed.
        mDescriptions[static_cast<unsigned long>(at - mDescriptions.begin())].second = file;
        return;
    }
    mDescriptions.insert(at, Description(name, file));
}

ZKUnicodeStringToken QXBackdropMgr::findFilenameForBackdrop(ZKIdentifier const& name) const
{
    auto const at = lowerBound(name);
    return at != mDescriptions.end() && at->first == name ? at->second : ZKUnicodeStringToken();
}

// Does not look for a backdrop already loaded. A backdrop made here joins mLoaded and is destroyed
// by unloadAllBackdrops().
IZKBackdrop* QXBackdropMgr::createBackdrop(IZKEntityMgr& entities, ZKIdentifier const& name,
                                           ZKUnicodeStringToken const& file,
                                           ZKURefCountedPtr<IZKPropertyMap> const& settings)
{
    IZKBackdrop* const made = mLoader.createBackdrop(entities, name, file, settings.get());
    if (made != nullptr)
    {
        mLoaded.push_back(made);
    }
    return made;
}

// The match is on the file and not on the name, so two names described with the same file share
// one backdrop. A failed load is not remembered, and the next request tries again.
IZKBackdrop* QXBackdropMgr::getOrLoadBackdrop(ZKIdentifier const& name)
{
    ZKUnicodeStringToken const file = findFilenameForBackdrop(name);
    for (IZKBackdrop* const loaded : mLoaded)
    {
        if (loaded->getResourceName() == file)
        {
            return loaded;
        }
    }
    return createBackdrop(mEntities, name, file, mSettings);
}

void QXBackdropMgr::activateBackdrop(ZKIdentifier const& name)
{
    IZKBackdrop* const backdrop = getOrLoadBackdrop(name);
    if (backdrop != nullptr && std::find(mActive.begin(), mActive.end(), backdrop) == mActive.end())
    {
        mActive.push_back(backdrop);
    }
}

// The new backdrop is obtained first, so a failed load leaves the present main backdrop in place.
void QXBackdropMgr::setMainBackdrop(ZKIdentifier const& name)
{
    IZKBackdrop* const backdrop = getOrLoadBackdrop(name);
    if (backdrop == nullptr || backdrop == mpMain)
    {
        return;
    }
    if (mpMain != nullptr)
    {
        mpMain->setAsMain(false);
    }
    mpMain = backdrop;
    activateBackdrop(name);
    backdrop->setAsMain(true);
    backdrop->getCameraManager().switchToDefaultCamera(false);
    backdrop->getCameraManager().initMainCameraReflection();
}

void QXBackdropMgr::unloadAllBackdrops()
{
    if (mpMain != nullptr)
    {
        mpMain->setAsMain(false);
        mpMain = nullptr;
    }
    mActive.clear();
    // The list is emptied before the backdrops go, so code reached by the unloading messages finds
    // none of them still listed as loaded.
    Backdrops loaded;
    loaded.swap(mLoaded);
    for (IZKBackdrop* const backdrop : loaded)
    {
        mLoader.destroyBackdrop(backdrop);
    }
    mEntities.update();
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::CleanStringTokenLimbo));
    if (mpShapes != nullptr)
    {
        mpShapes->cleanupShapePool();
    }
    mResources.evictUnusedResources();
}

// Gives the first entry whose name is not less than the one sought. That may be the end or a later
// name, so callers test both before using it.
QXBackdropMgr::Descriptions::const_iterator QXBackdropMgr::lowerBound(ZKIdentifier const& name) const
{
    return std::lower_bound(mDescriptions.begin(), mDescriptions.end(), name,
                            [](Description const& entry, ZKIdentifier const& key) { return entry.first < key; });
}
