#pragma once
#include "core/memory/ZKAllocator.h"
#include "soundkit/AkTypes.h"

#include <map>
#include <vector>

class TALMutex;
class ZKWWiseSoundManager;

// Hands out the kit's game-object ids: one lasting id per entity (from 1000, by GUID) and short-lived
// ids 3 to 52 for positional sounds of no entity, taken last in, first out and given back when the
// sound's event ends, which the kit tells on a thread of its own. Id 2 is the 2-D game object, which
// the sound manager registers; 0xFFFFFFFF is the failure value of every lookup.
class ZKWWiseIDMapper
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(54);
    static constexpr unsigned long kNoID = 0xFFFFFFFF;
    static constexpr unsigned long kFirstTemporaryID = 3;
    static constexpr unsigned long kTemporaryIDs = 50;
    static constexpr unsigned long kFirstEntityID = 1000;

    // The one instance, made on first use.
    static ZKWWiseIDMapper* getWWiseIDMapper();

    ~ZKWWiseIDMapper();
    ZKWWiseIDMapper(ZKWWiseIDMapper const&) = delete;
    ZKWWiseIDMapper& operator=(ZKWWiseIDMapper const&) = delete;

    void startup(ZKWWiseSoundManager* soundManager);
    // Unregisters every entity's game object and deletes the instance.
    void shutdown();
    unsigned long getWWiseIDForGUID(unsigned int const& guid);
    unsigned long grabNewWWiseGameObjectID();
    unsigned long getWWiseIDForNonEntitySound();
    // Unregisters the id and pushes it back; it is never lost, however long the lock takes.
    void returnEntryToTable(unsigned long id);
    void clearGameObjectIDMap();
    unsigned long getFreeTemporaryIDCount();

    static void nonEntity3DSoundCompletionCallback(AkCallbackType type, AkCallbackInfo* info);
    static void nonEntity3DSoundCompletionCallbackResponse(unsigned long id);

private:
    using EntityIDs = std::map<unsigned int, unsigned long, std::less<>,
                               ZKAllocator<std::pair<unsigned int const, unsigned long>, kAllocBucketGeneral>>;
    using FreeIDs = std::vector<unsigned long, ZKAllocator<unsigned long, kAllocBucketGeneral>>;

    ZKWWiseIDMapper();
    void buildTableOfNonEntity3DSoundIDs();

    static ZKWWiseIDMapper* spInstance;

    ZKWWiseSoundManager* mpSoundManager = nullptr;
    EntityIDs mEntityIDs;
    FreeIDs mFreeIDs;
    unsigned long mNextEntityID = kFirstEntityID;
    TALMutex* mpLock;
};
