#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/camera/IZKBackdropMgr.h"

#include <utility>
#include <vector>

class IZKPhysicsShapePool;
class IZKUMessageHandler;
class IZKUResourceManager;
class QXBackdropLoader;

// A setting's backdrops: the description file of each name it may show, the backdrops loaded from
// them (owned), those activated and the main one, whose cameras are the current ones.
class QXBackdropMgr : public IZKBackdropMgr
{
public:
    // shapes is null while the setting keeps no shape pool; settings is handed to every load.
    QXBackdropMgr(IZKUMessageHandler& bus, IZKEntityMgr& entities, IZKUResourceManager& resources,
                  IZKPhysicsShapePool* shapes, QXBackdropLoader& loader, ZKURefCountedPtr<IZKPropertyMap> settings);
    ~QXBackdropMgr() override;
    QXBackdropMgr(QXBackdropMgr const&) = delete;
    QXBackdropMgr& operator=(QXBackdropMgr const&) = delete;

    void addBackdropDescription(ZKIdentifier const& name, ZKUnicodeStringToken const& file) override;
    IZKBackdrop* createBackdrop(IZKEntityMgr& entities, ZKIdentifier const& name, ZKUnicodeStringToken const& file,
                                ZKURefCountedPtr<IZKPropertyMap> const& settings) override;
    IZKBackdrop* getOrLoadBackdrop(ZKIdentifier const& name) override;
    void setMainBackdrop(ZKIdentifier const& name) override;
    void activateBackdrop(ZKIdentifier const& name) override;

    // The file described for the name; empty when none is.
    ZKUnicodeStringToken findFilenameForBackdrop(ZKIdentifier const& name) const;
    // The main backdrop stops being main, every backdrop is destroyed, then the entity manager
    // updates, "CleanStringTokenLimbo" is sent, the shape pool is cleaned and unused resources go.
    void unloadAllBackdrops();
    IZKBackdrop* getMainBackdrop() const { return mpMain; }
    unsigned long getNumLoadedBackdrops() const { return mLoaded.size(); }
    unsigned long getNumActiveBackdrops() const { return mActive.size(); }

private:
    using Description = std::pair<ZKIdentifier, ZKUnicodeStringToken>;
    using Descriptions = std::vector<Description, ZKAllocator<Description, static_cast<eAllocBucket>(49)>>;
    using Backdrops = std::vector<IZKBackdrop*, ZKAllocator<IZKBackdrop*, static_cast<eAllocBucket>(50)>>;

    Descriptions::const_iterator lowerBound(ZKIdentifier const& name) const;

    Descriptions mDescriptions;
    Backdrops mLoaded;
    Backdrops mActive;
    IZKBackdrop* mpMain = nullptr;
    IZKUMessageHandler& mBus;
    IZKUResourceManager& mResources;
    QXBackdropLoader& mLoader;
    IZKPhysicsShapePool* mpShapes;
    IZKEntityMgr& mEntities;
    ZKURefCountedPtr<IZKPropertyMap> mSettings;
};
