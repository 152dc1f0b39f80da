/*
 * Turns bus messages into entries on a delay timer. The constructor subscribes the handler to
 * three message types and the destructor drops the same three, so the two lists must change
 * together. processMessage goes by the type id and then checks the class with dynamic_cast. The
 * callback messages pass straight to the timer, while a delayed message is wrapped in a
 * ZKDelayTimerMessageSender, which dispatches it over the same handler when the timer calls back.
 */
#include "logic/ZKADelayTimerMessageHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/ZKADelayCallbackMessage.h"
#include "logic/ZKADelayTimer.h"
#include "logic/ZKDelayTimerMessageSender.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <limits>

namespace
{
constexpr eAllocBucket kAllocBucketSenders = kAllocBucketGeneral;

// "Delay" when given, else "DelayInSeconds" in milliseconds, truncated; a negative or NaN delay is
// 0 and one beyond the clock's range the longest the clock can wait.
unsigned int delayOf(IZKPropertyMap const& payload)
{
    if (int const* const delay = payload.getPropertyPointerConst<int>(kDelayToken))
    {
        return *delay > 0 ? static_cast<unsigned int>(*delay) : 0u;
    }
    // Scaled in double, so that the product keeps its whole milliseconds where a float would round
    // them: 1.5 seconds gives 1500.
    double const milliseconds = static_cast<double>(payload.getFloat(kDelayInSecondsToken, 0.0f)) * 1000.0;
    // Negated on purpose: NaN fails every comparison, so it ends here too, which "milliseconds <=
    // 0.0" would not achieve.
    if (!(milliseconds > 0.0))
    {
        return 0;
    }
    constexpr unsigned int kLongest = std::numeric_limits<unsigned int>::max();
    // Compared before the cast, because converting a double outside the range of unsigned int is
    // undefined. With 32 bits, 5000000 seconds are 5000000000 milliseconds, above 4294967295, and
    // give kLongest.
    return milliseconds < static_cast<double>(kLongest) ? static_cast<unsigned int>(milliseconds) : kLongest;
}

// A copy of message that also holds the payload's properties but "Delay" and "Message", then the
// properties the payload's "PropCopier" selects. Null when no memory can be had.
ZKURefCountedPtr<ZKUMessage> filledCopy(ZKPropertyMapMessage const& message, IZKPropertyMap const& payload)
{
    ZKURefCountedPtr<ZKUMessage> const copy(message.clone());
    ZKURefCountedPtr<IZKPropertyMap> const map =
        copy ? static_cast<ZKPropertyMapMessage&>(*copy).getVal() : nullptr;
    // Catches both a failed clone and a copy that has no map to fill.
    if (!map)
    {
        return nullptr;
    }
    ZKPropertyCopierVisitorShallow copier(*map);
    copier.addPropertyToIgnore(kDelayToken);
    copier.addPropertyToIgnore(kMessageToken);
    payload.acceptPropertyVisitor(copier);
    auto const* selection =
        payload.getCheckedPointer<ZKURefCountedPtr<ZKSelectPropertyCopier>>(kPropCopierToken);
    if (selection != nullptr && *selection)
    {
        (*selection)->copySelectProperties(payload, *map);
    }
    return copy;
}
} // namespace

ZKADelayTimerMessageHandler::ZKADelayTimerMessageHandler(IZKUMessageHandler& handler, ZKADelayTimer& timer)
    : ZKUListener(handler), mTimer(timer)
{
    handler.subscribeToMessage(ZKAMsg::RegisterDelayCallback, this);
    handler.subscribeToMessage(ZKAMsg::UnRegisterDelayCallback, this);
    handler.subscribeToMessage(ZKAMsg::SendDelayedMessage, this);
}

ZKADelayTimerMessageHandler::~ZKADelayTimerMessageHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::RegisterDelayCallback, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::UnRegisterDelayCallback, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SendDelayedMessage, this);
}

void ZKADelayTimerMessageHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::SendDelayedMessage)
    {
        auto const* delayed = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        // The reference is held until sendDelayedMessage returns, so the payload stays alive while
        // it is read. A message of another class gives null and is dropped.
        if (ZKURefCountedPtr<IZKPropertyMap> const payload = delayed != nullptr ? delayed->getVal() : nullptr)
        {
            sendDelayedMessage(*payload);
        }
        return;
    }
    auto const* callback = dynamic_cast<ZKADelayCallbackMessage const*>(&message);
    if (callback == nullptr)
    {
        return;
    }
    if (type == ZKAMsg::RegisterDelayCallback)
    {
        // The last argument says whether the timer owns the callback: false here, as it stays its
        // sender's own, but true for the sender allocated in sendDelayedMessage.
        mTimer.addCallback(callback->getCallback(), callback->getDelay(), false);
    }
    else if (type == ZKAMsg::UnRegisterDelayCallback)
    {
        mTimer.removeCallback(callback->getCallback());
    }
}

void ZKADelayTimerMessageHandler::sendDelayedMessage(IZKPropertyMap& payload)
{
    IZKPropertyMap const& read = payload;
    auto const* held = read.getCheckedPointer<ZKURefCountedPtr<ZKUMessage>>(kMessageToken);
    if (held == nullptr || !*held)
    {
        return;
    }
    // Only a property-map message is copied. Any other message is shared, so a change made to it
    // before the delay has passed shows in what is dispatched.
    ZKURefCountedPtr<ZKUMessage> const message =
        (*held)->isPropertyMapMessage() ? filledCopy(static_cast<ZKPropertyMapMessage const&>(**held), read)
                                        : *held;
    auto* const sender =
        message ? new (kAllocBucketSenders) ZKDelayTimerMessageSender(getMessageHandler(), message) : nullptr;
    mTimer.addCallback(sender, delayOf(read), true);
}
