#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/entity/QXAnimalEscapePointMatch.h"

#include <cstddef>
#include <span>
#include <vector>

class ZKEntityHandle;
struct QXEscapePoint;

// The animals inside one new build item, each with its nearest escape points, served nearest first:
// the order of service is fixed as the animals are added. Room for as many animals as points per
// animal.
class QXAnimalEscapePointMatchMap
{
public:
    using Points = std::span<QXEscapePoint const* const>;

    explicit QXAnimalEscapePointMatchMap(std::size_t capacity);

    void reset();
    // False, and nothing added, once the map is full.
    bool addAnimal(ZKEntityHandle const& animal, Points points);
    // The animal nearest its best point when it was added, taken out of use; null when none is left.
    QXAnimalEscapePointMatch const* popBest();
    bool hasEntries() const { return mInUse > 0; }
    // The point is no longer free for the animals still waiting.
    void removeEscapePoint(int id);

private:
    std::vector<QXAnimalEscapePointMatch,
                ZKAllocator<QXAnimalEscapePointMatch, QXAnimalEscapePointMatch::kAllocBucket>>
        mMatches;
    std::size_t mInUse = 0;
};
