/*
 * Defines the shared null unlockable and the text token it returns.
 */
#include "logic/progress/ZKANullUnlockable.h"

ZKANullUnlockable const kNullUnlockable;

ZKStringToken const& ZKANullUnlockable::getLocID() const
{
    static ZKStringToken const sEmpty;
    return sEmpty;
}
