/*
 * Packs the animal's id into a one-entry property map and dispatches it on the caller's bus.
 */
#include "game/gui/screens/QXReEditRequest.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kAllocBucketReEdit = static_cast<eAllocBucket>(64);
}

void QXReEditRequest::send(IZKUMessageHandler& bus, unsigned int guid)
{
    // The counted pointer keeps the map alive through the dispatch and drops its own reference on
    // return.
    ZKURefCountedPtr<IZKPropertyMap> const edit =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketReEdit);
    if (edit)
    {
        edit->setProperty(kGUIDToken, guid, kAllocBucketReEdit);
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SetAnimalReEditID, edit));
    }
}
