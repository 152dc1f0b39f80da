/*
 * Turns a stream of entered, exited and input-mode messages into single set and unset calls on a
 * mode manager. Both ways of entering share one handler, so the entry count includes the
 * re-entries that are also counted apart; an exit compares the two counts to decide whether the
 * mode ends.
 */
#include "game/setting/QXModeEntryCounter.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/entity/build/IQXGlobalMode.h"
#include "game/entity/build/IQXGlobalModeManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXModeEntryCounter::QXModeEntryCounter(IZKUMessageHandler& bus, unsigned int enteredType, unsigned int exitedType,
                                       IQXGlobalModeManager& manager, IQXGlobalMode* mode, bool ownsMode)
    : ZKUListener(bus), mEnteredType(enteredType), mExitedType(exitedType), mManager(manager), mMode(mode),
      mOwnsMode(ownsMode)
{
    bus.subscribeToMessage(enteredType, this);
    bus.subscribeToMessage(exitedType, this);
    bus.subscribeToMessage(ZKAMsg::SetInputMode, this);
}

QXModeEntryCounter::~QXModeEntryCounter()
{
    if (mOwnsMode)
    {
        delete mMode;
    }
}

void QXModeEntryCounter::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == mEnteredType)
    {
        handleEnter();
    }
    else if (type == mExitedType)
    {
        handleExit();
    }
    else if (type == ZKAMsg::SetInputMode && message.isPropertyMapMessage())
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        int const* const mode = map ? map->getPropertyPointerConst<int>(kInputModeToken) : nullptr;
        if (mode != nullptr && *mode == mMode->getInputMode())
        {
            ++mInputModeReentries;
            handleEnter();
        }
    }
}

void QXModeEntryCounter::handleEnter()
{
    if (mEntryCount++ == 0)
    {
        mManager.setMode(mMode);
    }
}

void QXModeEntryCounter::handleExit()
{
    --mEntryCount;
    // Two entered messages and one re-entry give counts of 3 and 1: the first exit leaves 2, above
    // 1, and returns; the second leaves 1 and ends the mode. Without any entry the count is -1
    // here, which also falls through, and the reset below brings it back to 0.
    if (mEntryCount > mInputModeReentries)
    {
        return;
    }
    mEntryCount = 0;
    mInputModeReentries = 0;
    mManager.unsetMode(mMode);
}
