#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXRolloverInputResponse.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionSender.h"
#include "input/ZKInteractionType.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;

// Sends the map's "interactionType" in its "InteractionMode" to the picked entity, as the player,
// with the click's transform and the entity's GUID, straight to the entity's responses (the bus
// carries nothing of it). A pick whose entity is gone is skipped.
class QXRolloverSendInteractionResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverSendInteractionResponse(IZKUMessageHandler& bus, IZKPropertyMap const& map, int player);

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    ZKInteractionModeType mMode;
    ZKInteractionType mType;
    // Surfaces have nothing to answer a rollover.
    ZKInteractionSender mSender;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
};
