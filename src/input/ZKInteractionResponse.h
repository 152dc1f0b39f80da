#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "property/value/IZKPropertyMap.h"

class ZKInteractionType;

// One response of an interactable entity, described by a property map: "interactionType" names the
// interaction mode it answers; every other key is an interaction type whose value is the
// property-map operator run on the receiving map.
class ZKInteractionResponse
{
public:
    explicit ZKInteractionResponse(ZKURefCountedPtr<IZKPropertyMap> description);

    ZKURefCountedPtr<IZKPropertyMap> const& getDescription() const { return mDescription; }
    // The interaction mode answered; invalid when the description names none.
    ZKIdentifier const& getMode() const { return mMode; }
    bool hasResponseType(ZKInteractionType const& type) const;
    // Writes "PlayerID" and the parameters' interaction keys into target, then runs the type's
    // operator on it. Without an operator for the type nothing is written.
    bool triggerResponse(IZKPropertyMap& target, ZKInteractionType const& type, int playerId,
                         ZKURefCountedPtr<IZKPropertyMap> const& parameters) const;

private:
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
    ZKIdentifier mMode;
};
