#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKEntity;
class ZKInteractableEntityProperty;
class ZKInteractionModeType;
class ZKInteractionType;
class ZKSurfaceTypeAttributeMapper;

// Delivers an interaction of its mode and player to a map's "Interactable" responses: to an entity,
// then to the surface its parameters name under "SurfaceType". A response may send another
// interaction through the same sender while it is being delivered.
class ZKInteractionSender
{
public:
    // Without a mapper no surface answers.
    ZKInteractionSender(ZKInteractionModeType const& mode, int playerId, ZKSurfaceTypeAttributeMapper const* surfaces);

    // True when a response of the entity or of its surface fired.
    bool sendInteractionToEntity(IZKEntity& entity, ZKInteractionType const& type,
                                 ZKURefCountedPtr<IZKPropertyMap> const& parameters);
    // Every matching response of every "Interactable" value of the target fires; true when one did.
    bool sendInteraction(IZKPropertyMap& target, ZKInteractionType const& type,
                         ZKURefCountedPtr<IZKPropertyMap> const& parameters);
    bool sendInteraction(ZKInteractableEntityProperty const& property, IZKPropertyMap& target,
                         ZKInteractionType const& type, ZKURefCountedPtr<IZKPropertyMap> const& parameters);

    ZKInteractionModeType const& getMode() const { return mMode; }
    int getPlayerId() const { return mPlayerId; }

private:
    bool sendToSurface(IZKEntity& entity, ZKInteractionType const& type,
                       ZKURefCountedPtr<IZKPropertyMap> const& parameters);
    bool sendToEach(IZKPropertyMap::PropertyValueList& values, IZKPropertyMap& target, ZKInteractionType const& type,
                    ZKURefCountedPtr<IZKPropertyMap> const& parameters);

    ZKInteractionModeType const& mMode;
    int mPlayerId;
    IZKPropertyMap::PropertyValueList mScratch;
    bool mScratchInUse = false;
    ZKSurfaceTypeAttributeMapper const* mpSurfaces;
};
