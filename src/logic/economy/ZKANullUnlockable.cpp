/*
 * Defines a shared unlockable object whose LocID is a default-constructed token.
 */
#include "logic/economy/ZKANullUnlockable.h"

ZKANullUnlockable const kNullUnlockable;

ZKStringToken const& ZKANullUnlockable::getLocID() const
{
    // Static because the caller receives a reference that must outlive the call.
    static ZKStringToken const sEmpty;
    return sEmpty;
}
