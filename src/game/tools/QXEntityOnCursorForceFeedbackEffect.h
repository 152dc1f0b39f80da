#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/tools/IQXEntityOnCursorEffectHandler.h"

class IZKUForceFeedbackManager;

// Rumbles the carrying player's remote when the carried entity reacts ("SmartBallReactionOccurred"
// for its GUID) with the entity's own "OnCursorActionRumbleEventID"; an entity without one rumbles
// nothing.
class QXEntityOnCursorForceFeedbackEffect : public IQXEntityOnCursorEffectHandler, public ZKUListener
{
public:
    QXEntityOnCursorForceFeedbackEffect(IZKUMessageHandler& handler, IZKUForceFeedbackManager& forceFeedback,
                                        int player);

    void handleEntityAttached(IZKEntity* entity) override;
    void handleEntityRemoved() override;
    void processMessage(ZKUMessage const& message) override;

private:
    IZKUForceFeedbackManager& mForceFeedback;
    int mPlayer;
    unsigned int mGUID = 0;
    ZKIdentifier mRumbleEvent;
};
