#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKEntity;
class IZKEntityAttachmentMgr;
class IZKEntityMgr;
class IZKInstanceDataManager;
class IZKPropertyMap;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUPropertyMapCache;
class IZKViewRenderer;
class ZKPropertyKey;
class ZKUResourceName;
class ZKUTimekeeper;

// Makes and removes the item of a build slot in the current setting: the item hangs on the slot,
// the slot refers to it ("SpawnedEntity"), the instance data records it, its own child slots learn
// their parent and depth, and a real item is announced to the animals ("EntityBuilt"). Outside an
// instant placement a real item bounces into place and its child slots are filled after its
// "BuildChildDelay".
class QXBuildItemSpawner
{
public:
    // Where the placement bounce controller is described; without it items do not bounce.
    static constexpr char16_t const* kBounceControllerName = u"Scripts/PlacementBounceController.dsc";
    static constexpr int kDefaultMaxDepth = 3;
    static constexpr int kDefaultBuildChildDelay = 200;

    struct Services
    {
        IZKUMessageHandler& bus;
        IZKUPropertyMapCache& cache;
        IZKEntityAttachmentMgr& attachments;
        IZKSettingManager& settings;
        IZKInstanceDataManager& instanceData;
        IZKViewRenderer& views;
        ZKUTimekeeper const& time;
    };

    explicit QXBuildItemSpawner(Services const& services);

    // The new item's handle; an empty handle when the resource is nothing or nothing was made.
    ZKEntityHandle spawnEntityInSlot(IZKEntity& slot, ZKUResourceName const& resource, ZKPropertyKey const& event,
                                     int playerID, bool preview);
    // Removes and destroys the slot's item; an empty slot is left alone.
    void removeEntityInSlot(IZKEntity& slot);

    void setPlacingInstantly(bool placing) { mPlacingInstantly = placing; }
    void setBuildMode(bool on) { mBuildMode = on; }

private:
    IZKEntityMgr* entities() const;
    ZKURefCountedPtr<IZKPropertyMap> describeItem(IZKEntity& slot, ZKUResourceName const& resource, bool preview) const;
    void markSlotAndItem(IZKEntity& slot, IZKEntity& item, int playerID);
    void saveInstanceData(IZKEntity const& slot, ZKUResourceName const& resource);
    void initializeChildSlots(IZKEntity& item);
    void startEffects(ZKEntityHandle& item, ZKPropertyKey const& event, bool preview);
    void sendDelayedSpawnMessage(ZKEntityHandle const& item);
    void announceBuilt(IZKEntity& item);

    ZKURefCountedPtr<IZKPropertyMap> mChildSpawn;
    ZKURefCountedPtr<IZKPropertyMap> mDelayedSend;
    Services mServices;
    bool mPlacingInstantly = false;
    bool mBuildMode = false;
};
