#pragma once
#include "core/string/ZKIdentifier.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKAInteractionModeSetter.h"
#include "property/value/IZKPropertyMap.h"

// Sets the player's interaction mode to one type while live and to another when it stops.
class ZKAInteractionModeSettingActivator : public IZKAInputHandler
{
public:
    ZKAInteractionModeSettingActivator(IZKUMessageHandler& bus, ZKIdentifier const& active,
                                       ZKIdentifier const& inactive, int player)
        : mSetter(bus, player), mActive(active), mInactive(inactive)
    {
    }

    void activate() override { mSetter.setInteractionMode(mActive); }
    void deactivate() override { mSetter.setInteractionMode(mInactive); }
    void update() override {}

private:
    ZKAInteractionModeSetter mSetter;
    ZKIdentifier mActive;
    ZKIdentifier mInactive;
};
