/*
 * Allocates each handler from bucket 13 and gives it references to the factory's own challenge map
 * and settings, so the settings manager must outlive the handlers too.
 */
#include "game/tools/QXExitButtonHotkeyHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXExitButtonHotkeyHandler.h"

IZKAInputHandler* QXExitButtonHotkeyHandlerFactory::create(ZKUKeyToMessageMap const& exhibitMap,
                                                           IZKUMessageHandler& bus,
                                                           IIALInputState const& state) const
{
    return new (static_cast<eAllocBucket>(13))
        QXExitButtonHotkeyHandler(exhibitMap, mChallengeMap, mSettings, bus, state);
}
