/*
 * Looks up a player's cursor motion record and builds a grooming handler around it, together with
 * the rollover sound that the handler takes over.
 */
#include "game/tools/QXBrushGroomingHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushGroomingHandler.h"
#include "game/tools/QXRolloverSoundHandler.h"
#include "input/ZKCursorMotionInfoContainer.h"
#include "property/value/IZKPropertyMap.h"

QXBrushGroomingHandler* QXBrushGroomingHandlerFactory::createHandler(
    IIALInputState const& state, QXClosestEntityUnderCursorFinder const& finder, int player,
    ZKURefCountedPtr<IZKPropertyMap> config, QXBrushState::BrushType type) const
{
    // Checked before the record is fetched: with two records, players 0 and 1 pass and 2 gets
    // null.
    if (player < 0 || static_cast<unsigned long>(player) >= mMotions.size())
    {
        return nullptr;
    }
    constexpr auto bucket = static_cast<eAllocBucket>(13);
    ZKCursorMotionInfo const& motion = mMotions.get(player);
    // Built first with its own reference to config, because the next statement moves config away.
    auto* const rollover = new (bucket) QXRolloverSoundHandler(mSounds, motion, config);
    return new (bucket) QXBrushGroomingHandler(mPositioners, mTime, mRumble, state, player, std::move(config),
                                               rollover, motion, type, finder, mErrors);
}
