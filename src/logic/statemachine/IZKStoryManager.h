#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKPropertyMap;

// Creates the game's stories from their files and starts and stops them on request.
class IZKStoryManager
{
public:
    using StoryIDs = std::vector<ZKStringToken, ZKAllocator<ZKStringToken, kAllocBucketGeneral>>;

    static ZKStringToken const kInvalidStoryID;

    virtual ~IZKStoryManager() = default;
    // Reads the configuration, creates every listed story and starts those of the start-up list
    // under configurationKey.
    virtual void initialize(ZKStringToken const& configurationKey) = 0;
    // The story's identifier; kInvalidStoryID when the map makes no story.
    virtual ZKStringToken createStory(ZKURefCountedConstPtr<IZKPropertyMap> map) = 0;
    virtual void destroyStories() = 0;
    virtual void startStory(ZKStringToken const& id) = 0;
    virtual void stopStory(ZKStringToken const& id) = 0;
    virtual StoryIDs getStoryIDs() const = 0;
};
