/*
 * Accepts the calls of a working sound manager but only disposes of the messages and sets up sound
 * sets.
 */
#include "core/memory/ZKMemoryOperators.h"
#include "sound/ZKSoundMgrNull.h"

#include "core/message/ZKUMessage.h"
#include "sound/ZKSoundSetManager.h"

bool ZKSoundMgrNull::startup(IZKUResourceManager&, IZKUFileSystem&, WALWindow*)
{
    // The base takes ownership, so a second startup replaces and deletes the first sound-set
    // manager.
    setSoundSetManager(new (kAllocBucket) ZKSoundSetManager(*this));
    return true;
}

void ZKSoundMgrNull::deleteMessage(ZKUMessage* message)
{
    // Held by no counted pointer yet: the message is the caller's to give, and nobody else's.
    delete message;
}

void ZKSoundMgrNull::play2DSoundAndNotify(ZKStringToken const&, ZKUMessage* message)
{
    // Deleted at once and not sent, so a caller must not touch the message after this call.
    deleteMessage(message);
}

void ZKSoundMgrNull::play3DSoundAndNotify(unsigned long, ZKUVector3 const&, ZKUVector3 const&, ZKUMessage* message)
{
    deleteMessage(message);
}

void ZKSoundMgrNull::play3DSoundAndNotify(ZKStringToken const&, ZKUVector3 const&, ZKUVector3 const&,
                                          ZKUMessage* message)
{
    deleteMessage(message);
}
