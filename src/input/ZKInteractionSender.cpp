/*
 * Finds the responses that a map offers under its interactable key and fires those matching the
 * sender's mode and the given type. An entity is served first, then a temporary map for the
 * surface named in the parameters. Both go through the same sendInteraction, which collects the
 * values and walks them in sendToEach. The value list is a member reused between calls, with a
 * flag that makes nested sends use a list of their own.
 */
#include "input/ZKInteractionSender.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "input/ZKInteractableEntityProperty.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

ZKInteractionSender::ZKInteractionSender(ZKInteractionModeType const& mode, int playerId,
                                         ZKSurfaceTypeAttributeMapper const* surfaces)
    : mMode(mode), mPlayerId(playerId), mpSurfaces(surfaces)
{
}

bool ZKInteractionSender::sendInteractionToEntity(IZKEntity& entity, ZKInteractionType const& type,
                                                  ZKURefCountedPtr<IZKPropertyMap> const& parameters)
{
    // Both sends run before the results are joined: a single || expression would skip the surface
    // whenever the entity answered.
    bool const entityAnswered = sendInteraction(entity, type, parameters);
    bool const surfaceAnswered = sendToSurface(entity, type, parameters);
    return entityAnswered || surfaceAnswered;
}

// The surface answers on a map of its own that inherits its data and names the entity touched.
bool ZKInteractionSender::sendToSurface(IZKEntity& entity, ZKInteractionType const& type,
                                        ZKURefCountedPtr<IZKPropertyMap> const& parameters)
{
    if (!parameters || mpSurfaces == nullptr)
    {
        return false;
    }
    // Surface 0, also the default when the parameters lack the key, means there is no surface to
    // ask.
    unsigned int const surface = static_cast<IZKPropertyMap const&>(*parameters).getUnsignedInt(kSurfaceTypeToken, 0u);
    if (surface == 0)
    {
        return false;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const surfaceMap =
        mpSurfaces->getSurfaceProperties(static_cast<eZKSurfaceType>(surface));
    if (!surfaceMap)
    {
        return false;
    }
    // A fresh map takes the GUID and the writes made by triggerResponse, so these don't go to the
    // surface's own map, which is held as const.
    ZKURefCountedPtr<ZKArchetypePropertyMap> const temporary(
        new (static_cast<eAllocBucket>(4)) ZKArchetypePropertyMap(ZKUResourceName(u"surfaceInteractionPropertyMap")));
    if (!temporary)
    {
        return false;
    }
    temporary->addArchetype(surfaceMap);
    temporary->setProperty(kGUIDToken, entity.getId(), static_cast<eAllocBucket>(4));
    return sendInteraction(*temporary, type, parameters);
}

bool ZKInteractionSender::sendInteraction(IZKPropertyMap& target, ZKInteractionType const& type,
                                          ZKURefCountedPtr<IZKPropertyMap> const& parameters)
{
    // A response fired further down the stack is sending again. Refilling mScratch here would
    // change the list the outer sendToEach is looping over, so the nested call uses a local one.
    if (mScratchInUse)
    {
        IZKPropertyMap::PropertyValueList local;
        target.getProperties(kInteractableToken, local);
        return sendToEach(local, target, type, parameters);
    }
    mScratchInUse = true;
    mScratch.clear();
    target.getProperties(kInteractableToken, mScratch);
    bool const answered = sendToEach(mScratch, target, type, parameters);
    mScratch.clear();
    mScratchInUse = false;
    return answered;
}

bool ZKInteractionSender::sendToEach(IZKPropertyMap::PropertyValueList& values, IZKPropertyMap& target,
                                     ZKInteractionType const& type,
                                     ZKURefCountedPtr<IZKPropertyMap> const& parameters)
{
    bool answered = false;
    for (ZKPropertyValue const* value : values)
    {
        auto const* const interactable = value->tryGet<ZKURefCountedPtr<ZKInteractableEntityProperty>>();
        if (interactable != nullptr && *interactable)
        {
            // A response may replace the target's values: keep the property alive while it runs.
            ZKURefCountedPtr<ZKInteractableEntityProperty> const held(*interactable);
            // The call stands left of || so that it runs even when an earlier value has answered;
            // swapped, the loop would stop firing after the first match.
            answered = sendInteraction(*held, target, type, parameters) || answered;
        }
    }
    return answered;
}

bool ZKInteractionSender::sendInteraction(ZKInteractableEntityProperty const& property, IZKPropertyMap& target,
                                          ZKInteractionType const& type,
                                          ZKURefCountedPtr<IZKPropertyMap> const& parameters)
{
    // mMode is a reference, so a token switched between two sends selects different responses
    // without rebuilding the sender.
    ZKInteractionResponse const* const response = property.findResponseForInteractionType(mMode, type);
    return response != nullptr && response->triggerResponse(target, type, mPlayerId, parameters);
}
