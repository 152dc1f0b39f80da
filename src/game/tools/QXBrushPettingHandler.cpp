/*
 * Sets up a bristled brush by adding its effect handlers once, in the constructor; its behaviour
 * while in use comes from the base brush handler.
 */
#include "game/tools/QXBrushPettingHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushTargetReactionHandler.h"
#include "game/tools/QXCursorSwapOnBrushHandler.h"

QXBrushPettingHandler::QXBrushPettingHandler(IQXBrushPositionerFactory const& positioners, IIALInputState const& state,
                                             QXClosestEntityUnderCursorFinder const& finder, int player,
                                             IZKUMessageHandler& bus, bool swapCursor, ZKCursorMotionInfo const& motion)
    : QXBrushHandler(positioners, state, QXBrushState::Bristled, motion, finder)
{
    // With a delay of 0 a changed touch zone is written on the first touching update whose time is
    // past the last confirmation.
    addEffectHandler(new (kAllocBucket) QXBrushTargetReactionHandler(brushState(), player, 0.0f));
    if (swapCursor)
    {
        addEffectHandler(new (kAllocBucket)
                             QXCursorSwapOnBrushHandler(brushState(), ZKStringToken("Pet"), player, bus));
    }
}
