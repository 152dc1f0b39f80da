/*
 * Builds three producer chains once, in the constructor, each a predicate stage followed by a
 * comparer stage, and hands them out by filter type as borrowed pointers. createChain passes
 * ownership inwards step by step: a stage takes its predicate or comparer, the composite takes
 * both stages, and mProducers holds the composite. A chain that could not be allocated stays null
 * in its slot, and the other slots are unaffected.
 */
#include "game/animal/QXAnimalGalleryFilterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/IStringCompare.h"
#include "game/animal/QXAnimalComparerBirthDate.h"
#include "game/animal/QXAnimalComparerMineBirthDate.h"
#include "game/animal/QXAnimalPredicateMine.h"
#include "game/animal/QXAnimalPredicateStar.h"
#include "game/animal/QXAnimalPredicateUnlocked.h"
#include "logic/ZKACompositeProducer.h"
#include "logic/ZKAFilteredProducer.h"
#include "logic/ZKASortedProducer.h"

namespace
{
using Animal = IZKPropertyMap;
using Bucket = QXAnimalGalleryFilterFactory;

// Takes ownership of the predicate and comparer; null, with both freed, when memory ran out.
IZKProducer<Animal>* createChain(IZKPredicate<Animal>* predicate, IZKComparer<Animal>* comparer)
{
    std::unique_ptr<IZKPredicate<Animal>> keptPredicate(predicate);
    std::unique_ptr<IZKComparer<Animal>> keptComparer(comparer);
    if (!keptPredicate || !keptComparer)
    {
        return nullptr;
    }
    std::unique_ptr<IZKProducer<Animal>> filter(new (Bucket::kAllocBucket)
                                                    ZKAFilteredProducer<Animal>(keptPredicate.get()));
    // The predicate is released only once a filter exists to own it; if the allocation gave null,
    // keptPredicate still frees it on return.
    if (filter)
    {
        keptPredicate.release();
    }
    std::unique_ptr<IZKProducer<Animal>> sort(new (Bucket::kAllocBucket)
                                                  ZKASortedProducer<Animal>(keptComparer.get()));
    if (sort)
    {
        keptComparer.release();
    }
    // Whichever stage was made is freed here along with the predicate or comparer it took over, so
    // a half-built chain leaves nothing behind.
    if (!filter || !sort)
    {
        return nullptr;
    }
    IZKProducer<Animal>* const chain =
        new (Bucket::kAllocBucket) ZKACompositeProducer<Animal>(filter.get(), sort.get());
    if (chain != nullptr)
    {
        filter.release();
        sort.release();
    }
    return chain;
}
} // namespace

QXAnimalGalleryFilterFactory::QXAnimalGalleryFilterFactory(ZKULocale const& locale,
                                                           ZKAUnlockManager const& unlocks)
    : mAlphabetical(createAlphabeticalStringComparer(locale))
{
    mProducers[kFilterUnlocked].reset(createChain(new (kAllocBucket) QXAnimalPredicateUnlocked(unlocks),
                                                  new (kAllocBucket) QXAnimalComparerMineBirthDate()));
    mProducers[kFilterStar].reset(createChain(new (kAllocBucket) QXAnimalPredicateStar(),
                                              new (kAllocBucket) QXAnimalComparerBirthDate()));
    mProducers[kFilterMine].reset(createChain(new (kAllocBucket) QXAnimalPredicateMine(),
                                              new (kAllocBucket) QXAnimalComparerBirthDate()));
}

QXAnimalGalleryFilterFactory::~QXAnimalGalleryFilterFactory()
{
    destroyStringComparer(mAlphabetical);
}

// Types arrive from screens' data: anything but the three lists gives no producer.
QXAnimalGalleryFilterFactory::Producer*
QXAnimalGalleryFilterFactory::getGalleryFilterOperator(eAnimalGalleryFilterTypes type) const
{
    // The cast turns a negative value into a large one, so a single bound check covers both ends:
    // -1 becomes 4294967295 and kFilterCount is 3, both outside the three slots.
    auto const index = static_cast<unsigned int>(type);
    return index < mProducers.size() ? mProducers[index].get() : nullptr;
}
