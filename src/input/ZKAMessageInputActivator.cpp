/*
 * Dispatches one stored message id on activation and the other on deactivation; updates do
 * nothing.
 */
#include "input/ZKAMessageInputActivator.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"

void ZKAMessageInputActivator::activate()
{
    mBus.dispatchMessage(ZKUMessage(mOnActivate));
}

void ZKAMessageInputActivator::deactivate()
{
    mBus.dispatchMessage(ZKUMessage(mOnDeactivate));
}
