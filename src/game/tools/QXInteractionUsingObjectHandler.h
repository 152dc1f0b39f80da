#pragma once
#include "core/message/ZKUListener.h"
#include "entity/IZKRayPickOutputFinder.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInteractionTrigger.h"

class IZKSettingManager;
class QXRayPickOutputEntityIgnorer;
class QXRolloverEntityWobbler;
class ZKSurfaceTypeAttributeMapper;

// What the object on a player's cursor meets: the entity under the cursor, passing the player's
// operators and never the carried entity itself, is followed in the using-object interaction mode
// (its interactions carry "EntityInHandGUID"), and what the cursor sweeps past wobbles. The carried
// entity is learnt from PutEntityOnCursor for this player.
class QXInteractionUsingObjectHandler : public IZKAInputHandler, public ZKUListener
{
public:
    // Takes the wobbler; the operators are copied.
    QXInteractionUsingObjectHandler(IZKUMessageHandler& bus, IZKRayPickOutputFinder const& finder, int player,
                                    IZKRayPickOutputFinder::Operators const& operators,
                                    IZKSettingManager const& settings, ZKSurfaceTypeAttributeMapper const* surfaces,
                                    QXRolloverEntityWobbler* wobbler);
    ~QXInteractionUsingObjectHandler() override;
    QXInteractionUsingObjectHandler(QXInteractionUsingObjectHandler const&) = delete;
    QXInteractionUsingObjectHandler& operator=(QXInteractionUsingObjectHandler const&) = delete;

    void activate() override {}
    void deactivate() override {}
    void update() override;
    void processMessage(ZKUMessage const& message) override;

    ZKInteractionTrigger const& getTrigger() const { return mTrigger; }

private:
    IZKRayPickOutputFinder::Operators mOperators;
    QXRayPickOutputEntityIgnorer* mpIgnorer;
    ZKInteractionTrigger mTrigger;
    IZKSettingManager const& mSettings;
    int mPlayer;
    QXRolloverEntityWobbler* mpWobbler;
};
