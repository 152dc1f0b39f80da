#pragma once
#include "core/memory/ZKMemory.h"
#include "core/string/ZKUStringComparisonObjectFactory.h"
#include "game/animal/QXAnimalGalleryFilterTypes.h"
#include "logic/IZKProducer.h"

#include <array>
#include <memory>

class IStringCompare;
class IZKPropertyMap;
class ZKAUnlockManager;
class ZKULocale;

// Builds and owns the gallery's producer chain of each filter type: a filtering stage, then a
// sorting stage, over the caller's list of animals' instance data.
class QXAnimalGalleryFilterFactory : public ZKUStringComparisonObjectFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);
    using Producer = IZKProducer<IZKPropertyMap>;

    QXAnimalGalleryFilterFactory(ZKULocale const& locale, ZKAUnlockManager const& unlocks);
    ~QXAnimalGalleryFilterFactory();
    QXAnimalGalleryFilterFactory(QXAnimalGalleryFilterFactory const&) = delete;
    QXAnimalGalleryFilterFactory& operator=(QXAnimalGalleryFilterFactory const&) = delete;

    // Null for a type other than the three lists (and where memory ran out); not owned by the caller.
    Producer* getGalleryFilterOperator(eAnimalGalleryFilterTypes type) const;

private:
    IStringCompare* mAlphabetical;
    std::array<std::unique_ptr<Producer>, kFilterCount> mProducers;
};
