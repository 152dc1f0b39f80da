/*
 * Keeps its own copy of the rumble event, so the map is needed only during construction.
 */
#pragma once
#include "core/string/ZKIdentifier.h"
#include "game/tools/IQXRolloverInputResponse.h"

class IZKPropertyMap;
class IZKUForceFeedbackManager;

// Plays the map's "RolloverRumbleEventID" on the player's remote when the rollover fires.
class QXRolloverForceFeedbackResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverForceFeedbackResponse(IZKUForceFeedbackManager& rumble, IZKPropertyMap const& map, int player);

    void activate() override {}
    void deactivate() override {}
    // Does not read the map again, so a later change of the event there has no effect on this
    // object.
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    // Kept by reference, so the manager must outlive the response.
    IZKUForceFeedbackManager& mRumble;
    ZKIdentifier mEvent;
    int mPlayer;
};
