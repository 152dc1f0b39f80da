/*
 * Builds a vector of separately allocated symptoms from a property list and takes it apart again.
 * The caller owns the result and should return it through destroySymptomVector, since deleting the
 * vector alone would leave the symptoms behind.
 */
#include "entity/gameplay/ZKASymptomFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

namespace
{
constexpr eAllocBucket kAllocBucketSymptoms = static_cast<eAllocBucket>(49);
constexpr eAllocBucket kAllocBucketSymptomList = static_cast<eAllocBucket>(50);
} // namespace

ZKASymptom* ZKASymptomFactory::createSymptom(IZKPropertyMap const& description) const
{
    return new (kAllocBucketSymptoms) ZKASymptom(description);
}

ZKASymptomFactory::SymptomVector* ZKASymptomFactory::createSymptomVector(IZKPropertyVector const* list) const
{
    auto* const symptoms = new (kAllocBucketSymptomList) SymptomVector;
    if (list == nullptr)
    {
        return symptoms;
    }
    for (PropertyTypeValuePair const& element : *list)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description(*element.value);
        // An element that yields no map is skipped, so positions in the vector need not match
        // those in the list.
        if (description)
        {
            symptoms->push_back(createSymptom(*description));
        }
    }
    return symptoms;
}

void ZKASymptomFactory::destroySymptomVector(SymptomVector* symptoms) const
{
    if (symptoms == nullptr)
    {
        return;
    }
    for (ZKASymptom const* symptom : *symptoms)
    {
        delete symptom;
    }
    // Goes last, because the loop above still reads the pointers from it.
    delete symptoms;
}
