#pragma once
#include "logic/statemachine/IZKStoryFactory.h"

class IZKUMessageFactory;
class IZKUMessageHandler;

// Stories of "StoryID" over one state per "StoryStateData" entry; none without either key.
class ZKStoryFactory final : public IZKStoryFactory
{
public:
    ZKStoryFactory(IZKUMessageHandler& handler, IZKUMessageFactory& messageFactory)
        : mHandler(handler), mMessageFactory(messageFactory)
    {
    }

    IZKStory* createStoryFromData(ZKURefCountedConstPtr<IZKPropertyMap> map) override;

private:
    IZKUMessageHandler& mHandler;
    IZKUMessageFactory& mMessageFactory;
};
