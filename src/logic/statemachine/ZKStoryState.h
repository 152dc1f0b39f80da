#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/statemachine/IZKStoryState.h"

class IZKPropertyMap;
class IZKPropertyVector;
class IZKUMessageFactory;

// A story state read from its map: "StoryStateID", "NextStateIDs" (per message type, the next
// state by action), "OnEnterEvents" and "OnExitEvents".
class ZKStoryState final : public IZKStoryState
{
public:
    ZKStoryState(IZKUMessageHandler& handler, IZKUMessageFactory& messageFactory,
                 ZKURefCountedConstPtr<IZKPropertyMap> stateMap);
    ~ZKStoryState() override;

    // Listens for the messages that lead on, then sends the enter events.
    void onEnter() override;
    // Stops listening, then sends the exit events (never a "GoToStoryState").
    void onExit() override;
    unsigned int getID() const override;
    void setParentStory(IZKStory* story) override { mStory = story; }
    void processMessage(ZKUMessage const& message) override;

private:
    // Calls subscribe or unsubscribe with the type of every "NextStateIDs" pair.
    template <class Call> void forEachNextMessageType(Call const& call) const;
    void dispatchStoryEvents(ZKURefCountedPtr<IZKPropertyVector> const& events,
                             ZKURefCountedPtr<IZKPropertyMap> const& dynamicData, bool entering);
    // The next state for the message, or kInvalidID.
    unsigned int nextStateFor(ZKUMessage const& message) const;

    IZKUMessageFactory& mMessageFactory;
    IZKStory* mStory = nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> mMap;
    bool mListening = false;
};
