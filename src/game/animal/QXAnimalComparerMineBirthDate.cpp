/*
 * Ownership decides between the groups and the GUID order within one; when ownership differs, a
 * precedes b exactly if a is the player's.
 */
#include "game/animal/QXAnimalComparerMineBirthDate.h"

bool QXAnimalComparerMineBirthDate::compare(IZKPropertyMap const& a, IZKPropertyMap const& b) const
{
    bool const aMine = mMine.check(a);
    if (aMine == mMine.check(b))
    {
        return mBirthDate.compare(a, b);
    }
    return aMine;
}
