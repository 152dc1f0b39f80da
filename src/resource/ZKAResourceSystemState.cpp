/*
 * Mirrors the start and stop messages of the simulation in one flag: the constructor subscribes to
 * both, processMessage sets 1 or 0, and other messages leave the flag alone.
 */
#include "resource/ZKAResourceSystemState.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"

ZKAResourceSystemState::ZKAResourceSystemState(IZKUMessageHandler& handler) : ZKUListener(handler)
{
    handler.subscribeToMessage(ZKAMsg::StartGameSimulation, this);
    handler.subscribeToMessage(ZKAMsg::StopGameSimulation, this);
}

void ZKAResourceSystemState::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::StartGameSimulation)
    {
        mState = 1;
    }
    else if (message.getTypeId() == ZKAMsg::StopGameSimulation)
    {
        mState = 0;
    }
}
