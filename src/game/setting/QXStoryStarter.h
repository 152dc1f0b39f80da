#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKStringToken;

// How the screens start stories and the story-driven moves between places. Every request writes
// into one story map kept for the starter's life and sends that map itself, so keys an earlier
// request wrote stay until they are overwritten.
class QXStoryStarter
{
public:
    explicit QXStoryStarter(IZKUMessageHandler& bus);

    void startStory(ZKStringToken const& storyID);
    // The move itself is a story; the one it starts next is carried in the map.
    void transitionToSetting(ZKStringToken const& instanceID, ZKStringToken const& nextStoryID);
    void transitionToExhibit(ZKStringToken const& instanceID);
    void transitionToViewingPen(ZKStringToken const& nextStoryID);

    IZKPropertyMap const* getStoryMap() const { return mStoryMap.get(); }

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mStoryMap;
};
