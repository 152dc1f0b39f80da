/*
 * Builds the compound out of three child managers, added in the order variables, messages, timers.
 * The message manager is the one that needs the handler, which it receives here.
 */
#include "logic/gamestate/ZKATaskChangeManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAGameStateChangeManager.h"
#include "logic/gamestate/ZKAMessageListenerChangeManager.h"
#include "logic/gamestate/ZKATimerChangeManager.h"

ZKATaskChangeManager::ZKATaskChangeManager(IZKUMessageHandler& messageHandler)
{
    addChangeManager(new (kAllocBucketGeneral) ZKAGameStateChangeManager, 1);
    addChangeManager(new (kAllocBucketGeneral) ZKAMessageListenerChangeManager(messageHandler), 1);
    addChangeManager(new (kAllocBucketGeneral) ZKATimerChangeManager, 1);
}
