#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"

#include <cstddef>
#include <vector>

class ZKStringToken;
class ZKUTransform;
struct QXEscapePoint;

// One animal inside a new build item and its nearest escape points, nearest first, at most the
// capacity given: a farther point falls off a full list.
class QXAnimalEscapePointMatch
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(50);
    static constexpr int kInvalidId = -1;

    explicit QXAnimalEscapePointMatch(std::size_t capacity);

    // No animal and no points.
    void reset();
    void setAnimal(ZKEntityHandle const& animal) { mAnimal = animal; }
    ZKEntityHandle const& getAnimal() const { return mAnimal; }

    // Kept by squared distance from the animal, after the points as near as it.
    void addEscapePoint(QXEscapePoint const& point);
    // The first entry of the point with that id goes.
    void removeEscapePoint(int id);

    // The largest float, kInvalidId, the identity and the empty token when no point is left.
    float getBestDistanceSqr() const;
    int getBestId() const;
    ZKUTransform const& getBestTransform() const;
    ZKStringToken const& getBestEventName() const;

private:
    struct Candidate
    {
        float distanceSqr = 0.0f;
        QXEscapePoint const* point = nullptr;
    };

    ZKEntityHandle mAnimal;
    std::vector<Candidate, ZKAllocator<Candidate, kAllocBucket>> mCandidates;
    std::size_t mCount = 0;
};
