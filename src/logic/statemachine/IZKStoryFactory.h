#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKStory;

class IZKStoryFactory
{
public:
    virtual ~IZKStoryFactory() = default;
    // A new story the caller owns; null when the map makes none.
    virtual IZKStory* createStoryFromData(ZKURefCountedConstPtr<IZKPropertyMap> map) = 0;
};
