#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXRolloverInputResponse.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;

// Asks build mode for the next item of the map's "MatchingTag" in the picked build slot
// ("BuildNextMatchingItem" with "PlayerID", "MatchingTag" and "BuildSlot"); without a tag it asks
// nothing.
class QXRolloverBuildMatchingTagResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverBuildMatchingTagResponse(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> map, int player);

    void activate() override {}
    void deactivate() override {}
    // Takes the tag from the map again.
    void reinitialize() override;
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
    ZKURefCountedPtr<IZKPropertyMap> mMessage;
};
