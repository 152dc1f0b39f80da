#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"

class IZKAGameDataSerializer;

// Puts saving before a change of story state: PrepareSaveData has the save data prepared, and only
// then (or on EnterZoo) is GoToStoryState sent with the story id PrepareSaveData carried.
class ZKAGameState : public ZKUListener
{
public:
    enum eGameState
    {
        kStoryStateAdvanced = 2,
        kPreparingSaveData = 3,
        kInitial = 4,
    };

    ZKAGameState(IZKUMessageHandler& handler, IZKAGameDataSerializer& serializer);

    void processMessage(ZKUMessage const& message) override;
    // Nothing when already in the state. Preparing the save data advances at once when the
    // serializer is done; advancing enqueues one GoToStoryState.
    void enterNewState(eGameState state);
    void advanceStoryState();

    eGameState getState() const { return mState; }
    ZKStringToken const& getStoryID() const { return mStoryID; }

private:
    eGameState mState = kInitial;
    IZKAGameDataSerializer& mSerializer;
    ZKStringToken mStoryID;
};
