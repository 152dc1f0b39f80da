/*
 * Reuses one list for every read, so a returned reference shows new contents after the next call.
 */
#include "input/ZKSwipeFeed.h"

#include "input/ZKASwipe.h"

ZKSwipeFeed::ZKSwipeFeed(IZKSwipeDetector* detector) : mDetector(detector)
{
    mSwipes.reserve(1);
}

IZKSwipeDetector::Swipes const& ZKSwipeFeed::read()
{
    mSwipes.clear();
    mDetector->update(mSwipes);
    return mSwipes;
}
