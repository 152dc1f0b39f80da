#pragma once
#include <cstdint>

// The queue of error dialogs shown to the player. Requesters name their dialogs by an id made from
// their own address and recognise the answers to them by it.
class QXErrorMessageManager
{
public:
    // The requester id of owner: the two halves of its address folded into 32 bits.
    static unsigned int generateID(void const* owner)
    {
        auto const address = reinterpret_cast<std::uintptr_t>(owner);
        return static_cast<unsigned int>(address ^ (static_cast<std::uint64_t>(address) >> 32));
    }
};
