#pragma once
#include "core/memory/ZKMemory.h"

class IIALInputState;
class IZKAInputHandler;
class IZKUMessageHandler;
class ZKUKeyToMessageMap;

// Makes hotkey handlers.
class ZKAHotkeyInputHandlerFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // A new handler, owned by the caller; the map must outlive it.
    IZKAInputHandler* create(ZKUKeyToMessageMap const& map, IZKUMessageHandler& bus,
                             IIALInputState const& state) const;
};
