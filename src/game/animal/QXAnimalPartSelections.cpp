/*
 * Reads the body-part selection list out of an animal's instance data and hands out its elements
 * wrapped as parts.
 */
#include "game/animal/QXAnimalPartSelections.h"

#include "logic/gamestate/ZKAPropertyMapList.h"

QXAnimalPartSelections::QXAnimalPartSelections(IZKPropertyMap const& instanceData)
    : mSelections(instanceData.getPropertyVector(kAnimalPartSelectionListToken, nullptr))
{
}

unsigned long QXAnimalPartSelections::getPartCount() const
{
    return mSelections ? mSelections->size() : 0;
}

QXAnimalPart QXAnimalPartSelections::getPartAt(unsigned long index) const
{
    // The index must be below getPartCount(), since neither the list nor the element is checked
    // here.
    return QXAnimalPart(ZKAPropertyMapList::elementMap(*mSelections->getTypeValuePair(index)));
}
