#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// A gesture test run once a frame: whether its gesture happened since the last check.
class IZKTouch
{
public:
    virtual ~IZKTouch() = default;
    // Forgets a gesture under way.
    virtual void reset() = 0;
    // When it answers true it has written the gesture's measurements into results.
    virtual bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) = 0;
};
