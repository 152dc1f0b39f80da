/*
 * Allocates a hotkey handler in the factory's own memory bucket and keeps no pointer to it
 * afterwards.
 */
#include "input/ZKAHotkeyInputHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKHotkeysInputHandler.h"

IZKAInputHandler* ZKAHotkeyInputHandlerFactory::create(ZKUKeyToMessageMap const& map, IZKUMessageHandler& bus,
                                                       IIALInputState const& state) const
{
    return new (kAllocBucket) ZKHotkeysInputHandler(map, bus, state);
}
