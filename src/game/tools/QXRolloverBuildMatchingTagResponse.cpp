/*
 * Keeps one message map and refills it in stages: the player once in the constructor, the tag in
 * reinitialize and the build slot at each response. A response dispatches that same map, so what
 * the earlier stages wrote goes out with it.
 */
#include "game/tools/QXRolloverBuildMatchingTagResponse.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <utility>

QXRolloverBuildMatchingTagResponse::QXRolloverBuildMatchingTagResponse(IZKUMessageHandler& bus,
                                                                       ZKURefCountedPtr<IZKPropertyMap> map,
                                                                       int player)
    : mBus(bus), mMap(std::move(map)), mMessage(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    if (mMessage)
    {
        mMessage->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    }
    // Without this call the message would hold no tag, and doResponse would stay silent until
    // someone reinitialized the response.
    reinitialize();
}

void QXRolloverBuildMatchingTagResponse::reinitialize()
{
    if (mMessage && mMap)
    {
        // The tag is a copy, so a change in mMap is not seen before the next call. A map without a
        // tag stores an empty one here, which replaces the former tag and stops the requests.
        mMessage->setProperty(kMatchingTagToken, mMap->getStringToken(kMatchingTagToken, ZKStringToken()),
                              static_cast<eAllocBucket>(4));
    }
}

void QXRolloverBuildMatchingTagResponse::doResponse(ZKRayPickOutput& pick)
{
    // Without a tag there is nothing to ask for.
    if (mMessage && !mMessage->getStringToken(kMatchingTagToken, ZKStringToken()).empty())
    {
        mMessage->setProperty(kBuildSlotToken, pick.entity, static_cast<eAllocBucket>(4));
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextMatchingItem, mMessage));
    }
}
