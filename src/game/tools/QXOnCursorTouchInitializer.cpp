/*
 * Builds a swipe detector, a strength validator and a chain recognizer that uses both, then
 * appends the validator and the recognizer to the caller's lists.
 */
#include "game/tools/QXOnCursorTouchInitializer.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "input/IZKWorldTouchFactory.h"
#include "input/ZKChainRecognizer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr auto kOnCursorTouchBucket = static_cast<eAllocBucket>(13);
constexpr float kOnCursorMinSwipeStrength = 0.01f;
} // namespace

QXOnCursorTouchInitializer::QXOnCursorTouchInitializer(IZKWorldTouchFactory const& factory,
                                                       IIALInputState const& input, IZKUTimekeeper const& time,
                                                       ZKURefCountedConstPtr<IZKPropertyMap> config)
    : mFactory(factory), mInput(input), mTime(time), mConfig(std::move(config))
{
}

void QXOnCursorTouchInitializer::initializeTouches(Touches& touches, Evaluators& evaluators) const
{
    // mConfig may be null and is passed on as it is, here and to the recognizer.
    IZKSwipeDetector* const detector = mFactory.createSwipeDetector(mInput, mTime, mConfig);
    // A configuration that gives 0.5 yields 0.5; one without the key, or no configuration, yields
    // 0.01.
    float const strength =
        mConfig ? mConfig->getPropertyConst<float>(kMinSwipeStrengthToken, kOnCursorMinSwipeStrength)
                : kOnCursorMinSwipeStrength;
    // One object serves as both validator arguments of the recognizer, and evaluators receives the
    // pointer to it.
    auto* const validator = new (kOnCursorTouchBucket) ZKSwipeStrengthValidator(strength);
    evaluators.push_back(validator);
    touches.push_back({new (kOnCursorTouchBucket) ZKChainRecognizer(mTime, mConfig, *validator, *validator, detector),
                       ZKInteractionType(ZKStringToken("DirectionlessChain"))});
}
