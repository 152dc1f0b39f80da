/*
 * Keeps a fixed pool of match entries, sorts each new one into the part in use, and serves them
 * from the back. Popping only lowers mInUse, so the popped entry can still be read until reset or
 * a later addAnimal reuses its place.
 */
#include "game/entity/QXAnimalEscapePointMatchMap.h"

#include "game/entity/QXEscapePoint.h"

#include <utility>

QXAnimalEscapePointMatchMap::QXAnimalEscapePointMatchMap(std::size_t capacity)
{
    mMatches.reserve(capacity);
    for (std::size_t i = 0; i < capacity; ++i)
    {
        mMatches.emplace_back(capacity);
    }
}

void QXAnimalEscapePointMatchMap::reset()
{
    for (QXAnimalEscapePointMatch& match : mMatches)
    {
        match.reset();
    }
    mInUse = 0;
}

bool QXAnimalEscapePointMatchMap::addAnimal(ZKEntityHandle const& animal, Points points)
{
    if (mInUse == mMatches.size())
    {
        return false;
    }
    std::size_t index = mInUse++;
    mMatches[index].setAnimal(animal);
    for (QXEscapePoint const* point : points)
    {
        mMatches[index].addEscapePoint(*point);
    }
    // The in-use part runs from the farthest best point to the nearest.
    for (; index > 0 && mMatches[index].getBestDistanceSqr() > mMatches[index - 1].getBestDistanceSqr();
         --index)
    {
        // One insertion step: with best distances 9 and 4 in use and a new 6, the 6 passes the 4
        // and stops behind the 9, giving 9, 6, 4.
        std::swap(mMatches[index], mMatches[index - 1]);
    }
    return true;
}

QXAnimalEscapePointMatch const* QXAnimalEscapePointMatchMap::popBest()
{
    return mInUse > 0 ? &mMatches[--mInUse] : nullptr;
}

void QXAnimalEscapePointMatchMap::removeEscapePoint(int id)
{
    // A popped entry lies beyond mInUse and keeps its points, so the caller can go on reading it
    // after taking its point from the others.
    for (std::size_t i = 0; i < mInUse; ++i)
    {
        mMatches[i].removeEscapePoint(id);
    }
}
