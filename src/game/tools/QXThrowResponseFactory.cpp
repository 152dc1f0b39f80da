/*
 * Maps a kind of throw response to a new object that works on the shared message handler; the
 * returned pointer holds it.
 */
#include "game/tools/QXThrowResponseFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXOnThrowAttachmentReleaser.h"

ZKURefCountedPtr<IQXThrowResponse>
QXThrowResponseFactory::createThrowResponse(eQXThrowResponseType type) const
{
    switch (type)
    {
    case kThrowResponseTypeReleaseAttachments:
        return new (kAllocBucketGeneral) QXOnThrowAttachmentReleaser(mHandler);
    default:
        return nullptr;
    }
}
