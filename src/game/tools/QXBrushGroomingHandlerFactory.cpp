#include "game/tools/QXBrushGroomingHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushGroomingHandler.h"
#include "input/ZKCursorMotionInfoContainer.h"

QXBrushGroomingHandler* QXBrushGroomingHandlerFactory::createHandler(IIALInputState const& state,
                                                                     QXClosestEntityUnderCursorFinder const& finder,
                                                                     int player, ZKURefCountedPtr<IZKPropertyMap> config,
                                                                     QXBrushState::BrushType type) const
{
    if (player < 0 || static_cast<unsigned long>(player) >= mMotions.size())
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(13)) QXBrushGroomingHandler(mPositioners, mTime, state, player,
                                                                      std::move(config), mMotions.get(player), type, finder, mErrors);
}
