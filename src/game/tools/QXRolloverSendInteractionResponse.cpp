/*
 * Builds one parameter map up front and reuses it to send an interaction to the picked entity: the
 * surface type and player are set once in the constructor, while doResponse() overwrites the
 * transform and GUID before handing the map to mSender.
 */
#include "game/tools/QXRolloverSendInteractionResponse.h"

#include "core/math/ZKUTransform.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/ZKPropertyMapFactory.h"

// mSender is built from mMode, so mMode must stay declared before it in the class.
QXRolloverSendInteractionResponse::QXRolloverSendInteractionResponse(IZKUMessageHandler&, IZKPropertyMap const& map,
                                                                     int player)
    : mMode(map.getPropertyConst<ZKIdentifier>(kInteractionModeToken, ZKIdentifier())),
      mType(map.getPropertyConst<ZKIdentifier>(kinteractionTypeToken, ZKIdentifier()).getToken()),
      mSender(mMode, player, nullptr),
      mParameters(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13)))
{
    if (mParameters)
    {
        mParameters->setProperty(kSurfaceTypeToken, static_cast<eZKSurfaceType>(0), static_cast<eAllocBucket>(4));
        mParameters->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    }
}

void QXRolloverSendInteractionResponse::doResponse(ZKRayPickOutput& pick)
{
    // The handle yields null once its entity is gone, and the sender needs a real reference.
    IZKEntity* const entity = pick.entity.operator->();
    if (entity == nullptr || !mParameters)
    {
        return;
    }
    mParameters->setProperty(kClickTransformToken, ZKUTransform(), static_cast<eAllocBucket>(4));
    mParameters->setProperty(kGUIDToken, pick.entity.getGUID(), static_cast<eAllocBucket>(4));
    mSender.sendInteractionToEntity(*entity, mType, mParameters);
}
