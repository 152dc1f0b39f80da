/*
 * Finds the slot's present item in a list of descriptions by name and answers with the entry that
 * follows. It keeps no position of its own, so the item in the slot is what decides the next step.
 */
#include "game/entity/QXNextInSequenceItemChooser.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildItemProperties.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

QXNextInSequenceItemChooser::QXNextInSequenceItemChooser(ZKURefCountedPtr<IZKPropertyVector> sequence)
    : mSequence(std::move(sequence))
{
}

ZKUResourceName QXNextInSequenceItemChooser::chooseDescription(IZKEntity& slot)
{
    if (!mSequence || mSequence->size() == 0)
    {
        return ZKUResourceName();
    }
    IZKEntity const* const item = slot.getEntityHandle(kSpawnedEntityToken, ZKEntityHandle::Null).getConst();
    if (item == nullptr)
    {
        return QXBuildItemProperties::resourceName(*mSequence->getTypeValuePair(0));
    }
    ZKUnicodeString const& made = item->getDescriptionName();
    // The first match counts, so entries should differ: in A, B, A, C an item made from A leads to
    // B each time, and C is not reached.
    for (unsigned long i = 0; i < mSequence->size(); ++i)
    {
        ZKUResourceName const name = QXBuildItemProperties::resourceName(*mSequence->getTypeValuePair(i));
        ZKUnicodeString const& entry = name.getStr();
        // Two null names count as equal and a null never equals a real one; the strings are
        // compared when both exist.
        bool const same = entry.isNull() || made.isNull() ? entry.isNull() && made.isNull() : entry == made;
        if (same)
        {
            return i + 1 < mSequence->size() ? QXBuildItemProperties::resourceName(*mSequence->getTypeValuePair(i + 1))
                                             : ZKUResourceName();
        }
    }
    return QXBuildItemProperties::resourceName(*mSequence->getTypeValuePair(0));
}
