/*
 * Decides by the unlock manager whether an animal passes.
 */
#include "game/animal/QXAnimalPredicateUnlocked.h"

#include "core/string/ZKIdentifier.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXAnimalPredicateUnlocked::check(IZKPropertyMap const& animal) const
{
    // An animal without the key is not rejected here; the manager's answer for a default
    // identifier decides.
    ZKIdentifier const* const unlockable = animal.getPropertyPointerConst<ZKIdentifier>(kUnlockableIDToken);
    return mUnlocks.isUnlocked(unlockable != nullptr ? *unlockable : ZKIdentifier());
}
