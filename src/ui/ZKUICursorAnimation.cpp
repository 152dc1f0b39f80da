/*
 * Shows a one-off image through the setter it shares with the stack, then waits for the finished
 * message to have the stack show its top again. The stack's entries are never changed here.
 */
#include "ui/ZKUICursorAnimation.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "ui/ZKUICursorSetter.h"
#include "ui/ZKUICursorStack.h"
#include "ui/message/ZKUIMessageVals.h"

ZKUICursorAnimation::ZKUICursorAnimation(IZKUMessageHandler& bus, ZKUICursorSetter& setter, ZKUICursorStack& stack,
                                         int player)
    : ZKUListener(bus), mSetter(setter), mStack(stack), mPlayer(player)
{
    bus.subscribeToMessage(ZKUIMessageVals::AnimatedCursorFinishedAnimation, this);
}

ZKUICursorAnimation::~ZKUICursorAnimation()
{
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::AnimatedCursorFinishedAnimation, this);
}

void ZKUICursorAnimation::play(ZKUnicodeString const& image)
{
    mSetter.updateCursor(image);
}

void ZKUICursorAnimation::processMessage(ZKUMessage const& message)
{
    auto const* const finished = dynamic_cast<ZKUIntMessage const*>(&message);
    // Every player's animation object hears this message, so the player number picks the one whose
    // stack is refreshed; the others ignore it.
    if (message.getTypeId() == ZKUIMessageVals::AnimatedCursorFinishedAnimation && finished != nullptr &&
        finished->getValue() == mPlayer)
    {
        mStack.forceCursorUpdate();
    }
}
