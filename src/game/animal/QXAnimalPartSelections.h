#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/animal/QXAnimalPart.h"
#include "property/value/IZKPropertyVector.h"


// An animal's body-part selections ("AnimalPartSelectionList"); none without the list.
class QXAnimalPartSelections
{
public:
    explicit QXAnimalPartSelections(IZKPropertyMap const& instanceData);
    explicit QXAnimalPartSelections(ZKURefCountedConstPtr<IZKPropertyVector> selections)
        : mSelections(std::move(selections))
    {
    }

    unsigned long getPartCount() const;
    // A part over no map when the element holds none.
    QXAnimalPart getPartAt(unsigned long index) const;

private:
    ZKURefCountedConstPtr<IZKPropertyVector> mSelections;
};
