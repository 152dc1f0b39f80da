/*
 * Keeps the kit's game objects registered under two kinds of id. An entity's id is made on first
 * request and stays in a map until shutdown, while a temporary id moves between the free list and
 * a playing sound. The lock guards the free list alone, since the kit's thread returns ids to it.
 * Startup must come before any id is requested, as it supplies the sound manager and fills the
 * list.
 */
#include "sound/kit/ZKWWiseIDMapper.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/TALMutex.h"
#include "sound/kit/ZKWWiseSoundManager.h"

ZKWWiseIDMapper* ZKWWiseIDMapper::spInstance = nullptr;

// The lock waits without a limit: an id given back must never be dropped, or positional sounds
// run out of ids for good.
static constexpr unsigned long kZKWWiseIDMapperWaitForever = 0xFFFFFFFF;

ZKWWiseIDMapper* ZKWWiseIDMapper::getWWiseIDMapper()
{
    if (spInstance == nullptr)
    {
        spInstance = new (kAllocBucket) ZKWWiseIDMapper();
    }
    return spInstance;
}

ZKWWiseIDMapper::ZKWWiseIDMapper() : mpLock(TALMutex::createMutex()) {}

ZKWWiseIDMapper::~ZKWWiseIDMapper()
{
    delete mpLock;
    if (spInstance == this)
    {
        spInstance = nullptr;
    }
}

void ZKWWiseIDMapper::startup(ZKWWiseSoundManager* soundManager)
{
    mpSoundManager = soundManager;
    buildTableOfNonEntity3DSoundIDs();
}

void ZKWWiseIDMapper::shutdown()
{
    clearGameObjectIDMap();
    // Nothing may use this object after the call; the destructor clears the instance pointer.
    delete this;
}

void ZKWWiseIDMapper::buildTableOfNonEntity3DSoundIDs()
{
    mpLock->acquire(kZKWWiseIDMapperWaitForever);
    // Every temporary id becomes free again, even one still in use, so this belongs before the
    // first sound.
    mFreeIDs.clear();
    mFreeIDs.reserve(kTemporaryIDs);
    // Ids 3 to 52 are pushed in rising order, so 52 is the first to be taken from the back.
    for (unsigned long id = kFirstTemporaryID; id < kFirstTemporaryID + kTemporaryIDs; ++id)
    {
        mFreeIDs.push_back(id);
    }
    mpLock->release();
}

unsigned long ZKWWiseIDMapper::getWWiseIDForGUID(unsigned int const& guid)
{
    auto const found = mEntityIDs.find(guid);
    if (found != mEntityIDs.end())
    {
        return found->second;
    }
    unsigned long const id = grabNewWWiseGameObjectID();
    if (id != kNoID)
    {
        // A failure is not stored, so the next request for this GUID tries again.
        mEntityIDs.emplace(guid, id);
    }
    return id;
}

unsigned long ZKWWiseIDMapper::grabNewWWiseGameObjectID()
{
    if (mNextEntityID == kNoID || mpSoundManager == nullptr || !mpSoundManager->registerGameObjectID(mNextEntityID))
    {
        return kNoID;
    }
    // The counter moves on only after a successful registration: the first entity gets 1000, the
    // next 1001.
    return mNextEntityID++;
}

unsigned long ZKWWiseIDMapper::getWWiseIDForNonEntitySound()
{
    mpLock->acquire(kZKWWiseIDMapperWaitForever);
    if (mFreeIDs.empty())
    {
        mpLock->release();
        return kNoID;
    }
    unsigned long const id = mFreeIDs.back();
    mFreeIDs.pop_back();
    mpLock->release();
    if (mpSoundManager != nullptr)
    {
        mpSoundManager->registerGameObjectID(id);
    }
    return id;
}

void ZKWWiseIDMapper::returnEntryToTable(unsigned long id)
{
    if (mpSoundManager != nullptr)
    {
        // Unregistering comes before the push. Once the id is in the list another thread may take
        // and register it, and a late unregister would remove that new object.
        mpSoundManager->unregisterGameObjectID(id);
    }
    mpLock->acquire(kZKWWiseIDMapperWaitForever);
    mFreeIDs.push_back(id);
    mpLock->release();
}

unsigned long ZKWWiseIDMapper::getFreeTemporaryIDCount()
{
    mpLock->acquire(kZKWWiseIDMapperWaitForever);
    unsigned long const count = mFreeIDs.size();
    mpLock->release();
    return count;
}

void ZKWWiseIDMapper::clearGameObjectIDMap()
{
    if (mpSoundManager == nullptr)
    {
        return;
    }
    for (auto const& [guid, id] : mEntityIDs)
    {
        mpSoundManager->unregisterGameObjectID(id);
    }
}

void ZKWWiseIDMapper::nonEntity3DSoundCompletionCallback(AkCallbackType type, AkCallbackInfo* info)
{
    // Tests the pointer instead of calling the getter, which would make a new mapper for a
    // callback that arrives after shutdown.
    if (type == AK_EndOfEvent && info != nullptr && spInstance != nullptr)
    {
        spInstance->returnEntryToTable(info->gameObjID);
    }
}

void ZKWWiseIDMapper::nonEntity3DSoundCompletionCallbackResponse(unsigned long id)
{
    getWWiseIDMapper()->returnEntryToTable(id);
}
