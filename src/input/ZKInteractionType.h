#pragma once
#include "core/string/ZKIdentifier.h"

// What happened in an interaction; its text is also the key under which responses store their
// operators. The engine's names are below; touch names come from the game's data.
class ZKInteractionType
{
public:
    static ZKInteractionType const Activate;
    static ZKInteractionType const Deactivate;
    static ZKInteractionType const ActionButtonPress;
    static ZKInteractionType const ActionButtonRelease;
    static ZKInteractionType const SecondaryButtonPress;
    static ZKInteractionType const SecondaryButtonRelease;
    static ZKInteractionType const ActionButtonClick;
    static ZKInteractionType const ActionButtonHold;
    static ZKInteractionType const SecondaryButtonClick;
    static ZKInteractionType const ActionAndSecondaryButtonPress;

    ZKInteractionType() = default;
    explicit ZKInteractionType(ZKStringToken const& name) : mName(name) {}

    ZKIdentifier const& getName() const { return mName; }
    bool operator==(ZKInteractionType const& other) const { return mName == other.mName; }

private:
    ZKIdentifier mName;
};
