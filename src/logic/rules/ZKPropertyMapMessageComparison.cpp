/*
 * Subscribed messages go through matches, which leaves its verdict in mMatched; compare then hands
 * that verdict to the rule and clears it.
 */
#include "logic/rules/ZKPropertyMapMessageComparison.h"

#include "logic/rules/ZKMessageSubscription.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKUPropertyMapCompareVisitor.h"

ZKPropertyMapMessageComparison::ZKPropertyMapMessageComparison(
    unsigned int type, IZKUMessageHandler& bus, ZKURefCountedConstPtr<IZKPropertyMap> const& expected,
    ZKEntityHandle const& entity, bool targeted)
    : ZKUListener(kPriority, bus), mType(type), mExpected(expected)
{
    // Done in the body, once mType and mExpected are set, since processMessage depends on both.
    ZKMessageSubscription::subscribe(bus, type, entity, targeted, this);
}

bool ZKPropertyMapMessageComparison::compare()
{
    bool const result = mMatched;
    // Reading consumes the match: a second compare with no new message in between returns false.
    mMatched = false;
    return result;
}

void ZKPropertyMapMessageComparison::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == mType)
    {
        mMatched = matches(message);
    }
}

bool ZKPropertyMapMessageComparison::matches(ZKUMessage const& message) const
{
    if (!mExpected)
    {
        return true;
    }
    if (!message.isPropertyMapMessage())
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!payload)
    {
        return false;
    }
    ZKUPropertyMapCompareVisitor visitor(*payload);
    // The expected map drives the walk, so extra properties in the payload do not spoil a match.
    mExpected->acceptPropertyVisitor(visitor);
    return visitor.didMapsMatch();
}
