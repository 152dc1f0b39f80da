#pragma once
#include "core/string/ZKStringToken.h"
#include "game/tools/IQXRolloverInputResponse.h"

class IZKPropertyMap;
class IZKSoundManager;

// Plays the map's "RolloverSound" when the rollover fires; an empty name plays nothing.
class QXRolloverSoundResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverSoundResponse(IZKSoundManager& sound, IZKPropertyMap const& map);

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    IZKSoundManager& mSound;
    ZKStringToken mName;
};
