/*
 * Translates interaction messages into calls on the shared interaction table. processMessage
 * unpacks the property map and routes it to begin or finish. The table holds the interactions,
 * while mSingleFrame only borrows pointers to them, so finish and update both take a pointer off
 * that list before removing its interaction. Single-frame interactions end only when update is
 * called or a message finishes them earlier.
 */
#include "game/entity/QXInteractionController.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntityInteraction.h"
#include "game/entity/IZKInteractionManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
using Type = ZKEntityInteractionType::eInteractionType;

ZKEntityHandle const& entityOf(IZKPropertyMap const& payload, ZKPropertyKey const& key)
{
    // A missing key gives the shared null handle, so the returned reference does not point at a
    // temporary.
    return payload.getPropertyConst<ZKEntityHandle>(key, ZKEntityHandle::Null);
}

Type typeOf(IZKPropertyMap const& payload)
{
    // A missing type reads as kNone, which begin refuses.
    return static_cast<Type>(payload.getInt(kEntityInteractionTypeToken, ZKEntityInteractionType::kNone));
}
} // namespace

QXInteractionController::QXInteractionController(IZKUMessageHandler& handler, IZKInteractionManager& interactions)
    : ZKUListener(handler), mInteractions(interactions)
{
    // Only sets space aside: a sixth entry makes the list grow.
    mSingleFrame.reserve(kReservedSingleFrame);
    handler.subscribeToMessage(ZKAMsg::BeginEntityInteraction, this);
    handler.subscribeToMessage(ZKAMsg::InterruptEntityInteraction, this);
    handler.subscribeToMessage(ZKAMsg::EndEntityInteraction, this);
}

QXInteractionController::~QXInteractionController()
{
    mInteractions.reset();
}

void QXInteractionController::processMessage(ZKUMessage const& message)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (mapMessage == nullptr || !mapMessage->getVal())
    {
        return;
    }
    IZKPropertyMap const& payload = *mapMessage->getVal();
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::BeginEntityInteraction)
    {
        begin(payload);
    }
    else if (type == ZKAMsg::InterruptEntityInteraction || type == ZKAMsg::EndEntityInteraction)
    {
        // Interrupt and end share one path and differ only in whether the interaction's end
        // handler runs.
        finish(payload, type == ZKAMsg::EndEntityInteraction);
    }
}

void QXInteractionController::begin(IZKPropertyMap const& payload)
{
    ZKEntityHandle const& first = entityOf(payload, kFirstEntityToken);
    ZKEntityHandle const& second = entityOf(payload, kSecondEntityToken);
    Type const type = typeOf(payload);
    // The table is searched before adding, so a repeated begin for the same pair and type is
    // dropped and handleInteractionBegin does not run a second time.
    if (!first.isValid() || !second.isValid() || type == ZKEntityInteractionType::kNone ||
        mInteractions.find(first, second, type, ZKEntityInteractionType::kNone) != nullptr)
    {
        return;
    }
    IZKEntityInteraction* const interaction = mInteractions.add(first, second, type);
    if (interaction == nullptr)
    {
        return;
    }
    interaction->handleInteractionBegin();
    if (payload.getBool(kSingleFrameToken, false))
    {
        mSingleFrame.push_back(interaction);
    }
}

void QXInteractionController::finish(IZKPropertyMap const& payload, bool runEnd)
{
    ZKEntityHandle const& first = entityOf(payload, kFirstEntityToken);
    if (!first.isValid())
    {
        return;
    }
    // Only the initiator has to be valid. One message finishes at most one interaction, even when
    // a null second entity would fit several.
    IZKEntityInteraction* const found = mInteractions.find(first, entityOf(payload, kSecondEntityToken),
                                                           typeOf(payload), ZKEntityInteractionType::kNone);
    if (found == nullptr)
    {
        return;
    }
    if (runEnd)
    {
        // Runs before the removal below, after which the pointer must not be used.
        found->handleInteractionEnd();
    }
    // Ended early, it must not be ended again at the next update.
    std::erase(mSingleFrame, found);
    mInteractions.remove(found);
}

void QXInteractionController::update()
{
    // An end's operators may end other single-frame interactions through messages, which take
    // them off the list: each is taken off before it ends.
    while (!mSingleFrame.empty())
    {
        // Starts again from the front each time, because an end may change the list and would
        // invalidate an iterator. With A, B and C listed, A is taken off and ended; if that ends B
        // through a message, finish erases B and the loop goes on with C. An interaction added
        // during an end is handled in the same call.
        IZKEntityInteraction* const interaction = mSingleFrame.front();
        mSingleFrame.erase(mSingleFrame.begin());
        interaction->handleInteractionEnd();
        mInteractions.remove(interaction);
    }
}
