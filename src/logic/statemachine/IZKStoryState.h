#pragma once
#include "core/message/ZKUListener.h"

class IZKStory;

// One state of a story: sends its events when entered and left, and while current listens for the
// messages that lead on.
class IZKStoryState : public ZKUListener
{
public:
    static constexpr unsigned int kInvalidID = 0;

    using ZKUListener::ZKUListener;
    virtual void onEnter() = 0;
    virtual void onExit() = 0;
    virtual unsigned int getID() const = 0;
    virtual void setParentStory(IZKStory* story) = 0;
};
