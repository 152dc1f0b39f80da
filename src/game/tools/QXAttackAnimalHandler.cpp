/*
 * Counts the player's swipes against an attacking animal. A SetAttackingEntity message stores the
 * attacker and derives from its size how long the chain of swipes must be; update() then polls the
 * chain each time it is called and runs the configured operator on the animal when the chain is
 * complete. The attacker stays stored afterwards, so further chains run the operator again until
 * another message replaces it or the handle becomes invalid.
 */
#include "game/tools/QXAttackAnimalHandler.h"

#include "core/math/FloatEqual.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/IZKWorldTouchFactory.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto kAttackBucket = static_cast<eAllocBucket>(13);

float attackMinSwipeStrength(ZKURefCountedConstPtr<IZKPropertyMap> const& config)
{
    return config ? config->getPropertyConst<float>(kMinSwipeStrengthToken, 0.0f) : 0.0f;
}

ZKURefCountedPtr<IZKPropertyMapOperator> attackOperator(ZKURefCountedConstPtr<IZKPropertyMap> const& config)
{
    auto const* const held =
        config ? config->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken) : nullptr;
    // Copying the counted pointer gives the handler its own reference to the operator. Without a
    // configuration or an operator the result is null, which update() allows for.
    return held != nullptr ? *held : nullptr;
}
} // namespace

QXAttackAnimalHandler::QXAttackAnimalHandler(IZKUMessageHandler& bus, IZKWorldTouchFactory const& factory,
                                             IZKUTimekeeper const& time, IIALInputState const& input,
                                             ZKURefCountedConstPtr<IZKPropertyMap> const& config)
    : ZKUListener(bus), mValidator(attackMinSwipeStrength(config)),
      mParameters(ZKPropertyMapFactory().createPropertyMap(kAttackBucket)), mOperator(attackOperator(config)),
      mChain(time, config, mValidator, mValidator, factory.createSwipeDetector(input, time, config))
{
    bus.subscribeToMessage(QXMessageTypes::SetAttackingEntity, this);
}

QXAttackAnimalHandler::~QXAttackAnimalHandler()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::SetAttackingEntity, this);
}

void QXAttackAnimalHandler::processMessage(ZKUMessage const& message)
{
    auto const* const attack = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = attack != nullptr ? attack->getVal().get() : nullptr;
    if (map == nullptr)
    {
        return;
    }
    // Stored before the test below, so a message without a valid entity clears the attacker and
    // update() stops polling the chain.
    mAttacker = map->getPropertyConst<ZKEntityHandle>(kFirstEntityToken, ZKEntityHandle());
    IZKEntity const* const animal = mAttacker.getConst();
    if (animal == nullptr)
    {
        return;
    }
    float const modifier = animal->getPropertyConst<float>(kAttackSwipeCountModifierToken, 1.0f);
    // Adding 0.5 before the cast rounds a positive length to the nearest whole number. With a
    // modifier of 2 and an animal halfway between its bounds, 2 x (1 + 0.5) + 0.5 = 3.5 gives 3. A
    // modifier of 0 gives 0, which the next line raises to 1.
    int const length = static_cast<int>(modifier * (1.0f + determineAnimalScaleAsPercentage()) + 0.5f);
    mChain.setMinChainLength(std::max(length, 1));
}

float QXAttackAnimalHandler::determineAnimalScaleAsPercentage() const
{
    IZKEntity const* const animal = mAttacker.getConst();
    if (animal == nullptr)
    {
        return 0.0f;
    }
    bool const baby = animal->getPropertyConst<bool>(kIsBabyAnimalToken, false);
    float const minimum =
        animal->getPropertyConst<float>(baby ? kBabyAnimalMinScaleToken : kAdultAnimalMinScaleToken, 0.0f);
    float const maximum =
        animal->getPropertyConst<float>(baby ? kBabyAnimalMaxScaleToken : kAdultAnimalMaxScaleToken, 0.0f);
    // Equal (or absent) bounds leave no range to lie in.
    if (std::fabs(maximum - minimum) <= kEpsilon)
    {
        return 0.0f;
    }
    // The result isn't clamped: with bounds 1 and 2, a scale of 1.5 gives 0.5, but a scale of 3
    // gives 2 and a scale below 1 gives a negative value.
    return (animal->getPropertyConst<float>(kEntityScaleToken, 1.0f) - minimum) / (maximum - minimum);
}

void QXAttackAnimalHandler::update()
{
    // The order matters: without a valid attacker the chain isn't polled at all, so swipes made
    // then don't count.
    if (!mAttacker.isValid() || !mParameters || !mChain.checkTouchHappened(mParameters))
    {
        return;
    }
    // Reset even when there is no operator, so the next chain starts from nothing.
    mChain.reset();
    if (mOperator)
    {
        mOperator->operate(*mAttacker.operator->());
    }
}
