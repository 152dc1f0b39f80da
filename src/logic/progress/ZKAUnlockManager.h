#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "logic/progress/ZKAUnlockableFactory.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"

#include <vector>

class IZKErrorHandler;
class IZKPropertyVector;
class IZKUnlockable;
class IZKUnlockableHandler;

// Holds every unlockable, opens them one by one or all those a completed achievement ("TaskID" of
// "AchievementCompleted") requires, announces each opening with "UnlockEvent" carrying
// "UnlockableID", and saves the unlocked ids under "UnlockData". Ids it does not know read as
// unlocked.
class ZKAUnlockManager final : public ZKUListener, public IZKPropertyMapSerializable
{
public:
    using Unlockables = std::vector<IZKUnlockable*, ZKAllocator<IZKUnlockable*, kAllocBucketGeneral>>;
    // Saves older than this hold no unlocks.
    static constexpr unsigned int kFirstVersionWithUnlocks = 11;

    ZKAUnlockManager(IZKUMessageHandler& messageHandler, ZKATokenConstants const& tokenConstants,
                     IZKErrorHandler& errors);
    ~ZKAUnlockManager() override;

    // Each element map goes to addUnlockable.
    void addUnlockableData(ZKURefCountedConstPtr<IZKPropertyVector> const& data);
    // An entry whose id is already filed is ignored.
    void addUnlockable(ZKURefCountedPtr<IZKPropertyMap> const& entry);
    // Takes ownership; null is ignored. One filed under the same id is destroyed and replaced.
    void addUnlockable(IZKUnlockable* unlockable);

    // The unlockable of the id, or kNullUnlockable.
    IZKUnlockable const& getUnlockable(ZKIdentifier const& id) const;
    bool isUnlocked(ZKIdentifier const& id) const;
    // Unlocks and announces a filed unlockable, even one already unlocked; the cost is the caller's.
    void unlock(ZKIdentifier const& id);
    // Unlocks and announces, in the order they were added, the unlockables the requirement opens.
    void fillRequirement(ZKIdentifier const& requirement);
    // Those the requirement opens in the order added; empty for an unknown requirement.
    Unlockables const& getUnlockablesForRequirement(ZKIdentifier const& requirement) const;
    void outputUnlockables(IZKUnlockableHandler& handler) const;
    // Unlocks everything without announcing it.
    void unlockAll();
    void reset();

    void processMessage(ZKUMessage const& message) override;
    // Resets everything; from version 11 on the saved ids are unlocked again, silently.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using ByID = ZKUMapImpl<ZKIdentifier, IZKUnlockable*, kAllocBucketGeneral,
                            ZKUMapRemoval_Delete<ZKIdentifier, IZKUnlockable*, kAllocBucketGeneral>>;
    using ByRequirement = ZKUMapImpl<ZKIdentifier, Unlockables, kAllocBucketGeneral>;

    IZKUnlockable* find(ZKIdentifier const& id) const;
    void removeFromRequirement(IZKUnlockable const& unlockable);
    void announce(IZKUnlockable& unlockable, ZKUMessage const& message);

    ZKAUnlockableFactory mFactory;
    ByID mUnlockables;
    ByRequirement mRequirements;
    Unlockables const mEmptyList;
    ZKURefCountedPtr<IZKPropertyMap> mEventMap;
    IZKErrorHandler& mErrors;
};
