/*
 * Keeps the escape points nearest to one animal, sorted by squared distance, in a list whose size
 * is fixed at construction. Only the first mCount entries count, and the getters read the front
 * one or give a neutral value when there is none. Distances are taken when a point is added and do
 * not follow the animal afterwards. Entries point at the escape points, which must outlive their
 * stay in the list.
 */
#include "game/entity/QXAnimalEscapePointMatch.h"

#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "game/entity/QXEscapePoint.h"

#include <algorithm>
#include <limits>

QXAnimalEscapePointMatch::QXAnimalEscapePointMatch(std::size_t capacity) : mCandidates(capacity) {}

void QXAnimalEscapePointMatch::reset()
{
    mAnimal = ZKEntityHandle();
    mCount = 0;
}

void QXAnimalEscapePointMatch::addEscapePoint(QXEscapePoint const& point)
{
    IZKEntity const* const animal = mAnimal.getConst();
    if (animal == nullptr || mCandidates.empty())
    {
        return;
    }
    float const distanceSqr = (point.getPosition() - animal->getWorldTranslation()).lengthSqr();
    auto const end = mCandidates.begin() + static_cast<std::ptrdiff_t>(mCount);
    // Finds the first entry farther away, so equal distances keep their order of arrival: adding 9
    // to 4, 9, 16 gives 4, 9, 9, 16.
    auto const place = std::upper_bound(mCandidates.begin(), end, distanceSqr,
                                        [](float d, Candidate const& c) { return d < c.distanceSqr; });
    // The list is full and no entry is farther than this point.
    if (place == mCandidates.end())
    {
        return;
    }
    // The last entry of a full list falls off.
    std::move_backward(place, std::min(end, mCandidates.end() - 1), std::min(end + 1, mCandidates.end()));
    *place = Candidate{distanceSqr, &point};
    mCount = std::min(mCount + 1, mCandidates.size());
}

void QXAnimalEscapePointMatch::removeEscapePoint(int id)
{
    auto const end = mCandidates.begin() + static_cast<std::ptrdiff_t>(mCount);
    // The id is read through the stored pointer, so a point must be removed here before it is
    // destroyed.
    auto const found =
        std::find_if(mCandidates.begin(), end, [id](Candidate const& c) { return c.point->id == id; });
    if (found != end)
    {
        std::move(found + 1, end, found);
        --mCount;
    }
}

float QXAnimalEscapePointMatch::getBestDistanceSqr() const
{
    // The largest float lets a real distance compare as nearer than an empty list.
    return mCount > 0 ? mCandidates.front().distanceSqr : std::numeric_limits<float>::max();
}

int QXAnimalEscapePointMatch::getBestId() const
{
    return mCount > 0 ? mCandidates.front().point->id : kInvalidId;
}

ZKUTransform const& QXAnimalEscapePointMatch::getBestTransform() const
{
    return mCount > 0 ? mCandidates.front().point->transform : ZKUTransform::identity();
}

ZKStringToken const& QXAnimalEscapePointMatch::getBestEventName() const
{
    return mCount > 0 ? mCandidates.front().point->eventName : ZKStringToken::sEmptyString;
}
