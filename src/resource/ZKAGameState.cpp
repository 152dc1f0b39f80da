/*
 * Turns two messages into steps of a small state machine. PrepareSaveData stores the story id and
 * enters kPreparingSaveData, where the serializer is asked to prepare. If it is done at once the
 * machine moves straight on; otherwise it stays there until EnterZoo arrives or enterNewState is
 * called directly. Entering kStoryStateAdvanced enqueues GoToStoryState with the stored id.
 */
#include "resource/ZKAGameState.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUTypedMessageParser.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAGameDataSerializer.h"

namespace
{
constexpr eAllocBucket kAllocBucketStoryMessages = static_cast<eAllocBucket>(64);
}

ZKAGameState::ZKAGameState(IZKUMessageHandler& handler, IZKAGameDataSerializer& serializer)
    : ZKUListener(handler), mSerializer(serializer)
{
    handler.subscribeToMessage(ZKAMsg::PrepareSaveData, this);
    handler.subscribeToMessage(ZKAMsg::EnterZoo, this);
}

void ZKAGameState::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::PrepareSaveData)
    {
        // The id is stored first because enterNewState can reach advanceStoryState, which reads
        // it, within the same call.
        mStoryID = ZKUTypedMessageParser().parseStringTokenMessage(message);
        enterNewState(kPreparingSaveData);
    }
    if (message.getTypeId() == ZKAMsg::EnterZoo)
    {
        enterNewState(kStoryStateAdvanced);
    }
}

void ZKAGameState::enterNewState(eGameState state)
{
    // A second EnterZoo in a row therefore sends no second GoToStoryState; the state has to change
    // in between.
    if (state == mState)
    {
        return;
    }
    // Set before the nested call below, which moves on to kStoryStateAdvanced; an assignment after
    // it would put the state back to kPreparingSaveData.
    mState = state;
    if (state == kPreparingSaveData)
    {
        if (mSerializer.prepareSaveData())
        {
            enterNewState(kStoryStateAdvanced);
        }
    }
    else if (state == kStoryStateAdvanced)
    {
        advanceStoryState();
    }
}

void ZKAGameState::advanceStoryState()
{
    ZKURefCountedPtr<IZKPropertyMap> const map(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketStoryMessages));
    if (map == nullptr)
    {
        return;
    }
    map->setProperty(kStoryIDToken, mStoryID, kAllocBucketStoryMessages);
    ZKUMessage* const message =
        new (kAllocBucketStoryMessages) ZKPropertyMapMessage(ZKAMsg::GoToStoryState, map);
    if (message != nullptr)
    {
        getMessageHandler().enqueueMessage(message);
    }
}
