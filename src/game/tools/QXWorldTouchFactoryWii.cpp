/*
 * Builds the gesture table of the touch mode. createTouches reads four swipe descriptions from the
 * configuration, makes an evaluator for each, then makes the touches from descriptions, evaluators
 * and new swipe detectors, and pairs each with a named interaction type. Evaluators and touches go
 * to separate lists of the caller, though the touches are built with references to the evaluators.
 * The same factory also supplies the marker entity that is shown on the touched object.
 */
#include "game/tools/QXWorldTouchFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/ZKASwipeDetector.h"
#include "input/ZKBatInDirectionTouch.h"
#include "input/ZKChainRecognizer.h"
#include "input/ZKCreatableEntityActivationHandler.h"
#include "input/ZKCreatableEntityWrapper.h"
#include "entity/IZKEntity.h"
#include "input/ZKDownwardVerticalSwipeRecognizer.h"
#include "input/ZKHorizontalSwipeRecognizer.h"
#include "input/ZKPullAwayFromScreenTouch.h"
#include "input/ZKRememberedTouch.h"
#include "input/ZKSingleSwipeRecognizer.h"
#include "input/ZKTouchEndedTouch.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr auto kWorldTouchBucket = static_cast<eAllocBucket>(13);
// How far (in the pointer's distance units) the remote moves back to pull away, how hard a swipe
// bats, and how long a horizontal chain stays quiet before it has ended.
constexpr float kPullAwayDistance = 0.1f;
constexpr float kBatPeakMagnitude = 0.4f;
constexpr float kHorizontalChainEndedDelay = 0.5f;

ZKInteractionType worldTouchType(char const* name)
{
    return ZKInteractionType(ZKStringToken(name));
}
} // namespace

QXWorldTouchFactoryWii::QXWorldTouchFactoryWii(IZKSettingManager const& settings, IZKUResourceManager& resources,
                                               IZKUMessageHandler& bus)
    : mSettings(settings), mResources(resources), mBus(bus)
{
}

// Writes its two outputs just when the description exists. With a null config, a missing key or a
// key that holds null, map and strength keep what the caller put there, in createTouches an empty
// pointer and 0.
void QXWorldTouchFactoryWii::loadPropMapAndMinStrength(ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                                       ZKPropertyKey const& key,
                                                       ZKURefCountedConstPtr<IZKPropertyMap>& map, float& strength)
{
    if (!config)
    {
        return;
    }
    auto const* const sub = config->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMap>>(key);
    if (sub == nullptr || !*sub)
    {
        return;
    }
    map = *sub;
    // The current strength serves as its own default: a description with a minimum of 0.3 gives
    // 0.3, and one without the key leaves the starting 0.
    strength = map->getPropertyConst<float>(kMinSwipeStrengthToken, strength);
}

IZKSwipeDetector* QXWorldTouchFactoryWii::createSwipeDetector(IIALInputState const& input, IZKUTimekeeper const& time,
                                                              ZKURefCountedConstPtr<IZKPropertyMap> const& config) const
{
    return new (kWorldTouchBucket) ZKASwipeDetector(input, time, config);
}

void QXWorldTouchFactoryWii::createTouches(IIALInputState const& input, IZKUTimekeeper const& time,
                                           ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                           IZKTouchInitializer::Touches& touches,
                                           IZKTouchInitializer::Evaluators& evaluators) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> horizontalDesc;
    ZKURefCountedConstPtr<IZKPropertyMap> verticalDesc;
    ZKURefCountedConstPtr<IZKPropertyMap> directionlessDesc;
    ZKURefCountedConstPtr<IZKPropertyMap> downwardDesc;
    float horizontalStrength = 0.0f;
    float verticalStrength = 0.0f;
    float directionlessStrength = 0.0f;
    float downwardStrength = 0.0f;
    // Each description is loaded on its own, so one missing from the configuration leaves the
    // other three unaffected, and its gestures are still created.
    loadPropMapAndMinStrength(config, kHorizontalChainDescToken, horizontalDesc, horizontalStrength);
    loadPropMapAndMinStrength(config, kVerticalChainDescToken, verticalDesc, verticalStrength);
    loadPropMapAndMinStrength(config, kDirectionlessChainDescToken, directionlessDesc, directionlessStrength);
    loadPropMapAndMinStrength(config, kDownwardVerticalSwipeDescToken, downwardDesc, downwardStrength);

    ZKSwipeStrengthValidator const horizontalValidator(horizontalStrength);
    ZKSwipeStrengthValidator const verticalValidator(verticalStrength);
    ZKSwipeStrengthValidator const downwardValidator(downwardStrength);
    auto* const horizontal = new (kWorldTouchBucket) ZKHorizontalSwipeRecognizer(horizontalValidator);
    auto* const vertical = new (kWorldTouchBucket) ZKVerticalSwipeRecognizer(verticalValidator);
    auto* const downward = new (kWorldTouchBucket) ZKDownwardVerticalSwipeRecognizer(downwardValidator);
    // Without a direction to judge, the strength check alone is the evaluator. This one object
    // therefore fills both roles in the directionless chain below.
    auto* const directionless = new (kWorldTouchBucket) ZKSwipeStrengthValidator(directionlessStrength);
    // The list type is spelled out because the four pointers have different types, from which a
    // plain braced list could not deduce a common one.
    for (IZKSwipeEvaluator* evaluator :
         std::initializer_list<IZKSwipeEvaluator*>{horizontal, vertical, downward, directionless})
    {
        evaluators.push_back(evaluator);
    }

    // Each call makes a new detector, so no two gestures share one, even where they share a
    // description.
    auto const detector = [&](ZKURefCountedConstPtr<IZKPropertyMap> const& desc)
    { return createSwipeDetector(input, time, desc); };
    // Kept in a variable because two entries of the table need it: the chain itself and the touch
    // that reports its end. The wrapper goes around the recognizer, and it is the wrapper that
    // both entries use.
    auto* const horizontalChain = new (kWorldTouchBucket) ZKRememberedTouch(
        new (kWorldTouchBucket) ZKChainRecognizer(time, horizontalDesc, *horizontal, horizontalValidator,
                                                  detector(horizontalDesc)),
        time);
    touches.push_back({new (kWorldTouchBucket) ZKPullAwayFromScreenTouch(input, kPullAwayDistance),
                       worldTouchType("PullAwayFromScreen")});
    // The bat has no description in the configuration, so its detector gets a null one, and the
    // fixed peak of 0.4 takes the place of a configured minimum strength.
    touches.push_back(
        {new (kWorldTouchBucket) ZKBatInDirectionTouch(kBatPeakMagnitude, detector(nullptr)), worldTouchType("Swipe")});
    touches.push_back({horizontalChain, worldTouchType("HorizontalChain")});
    // Uses the description, evaluator and minimum strength of the horizontal chain, but recognizes
    // a single swipe. Changing the horizontal description in the data therefore changes both
    // gestures.
    touches.push_back({new (kWorldTouchBucket) ZKSingleSwipeRecognizer(time, horizontalDesc, *horizontal,
                                                                       horizontalValidator, detector(horizontalDesc)),
                       worldTouchType("HorizontalSwipe")});
    touches.push_back({new (kWorldTouchBucket)
                           ZKChainRecognizer(time, verticalDesc, *vertical, verticalValidator, detector(verticalDesc)),
                       worldTouchType("VerticalChain")});
    touches.push_back({new (kWorldTouchBucket) ZKChainRecognizer(time, directionlessDesc, *directionless,
                                                                 *directionless, detector(directionlessDesc)),
                       worldTouchType("DirectionlessChain")});
    touches.push_back({new (kWorldTouchBucket) ZKSingleSwipeRecognizer(time, downwardDesc, *downward,
                                                                       downwardValidator, detector(downwardDesc)),
                       worldTouchType("DownwardVerticalSwipe")});
    // Given the very object entered above as "HorizontalChain", not a second recognizer, so the
    // end it reports is that of the chain the player made. The chain has to stay alive as long as
    // this touch.
    touches.push_back({new (kWorldTouchBucket) ZKTouchEndedTouch(*horizontalChain, kHorizontalChainEndedDelay),
                       worldTouchType("HorizontalChainEnded")});
}

// Registers the marker under two names. "Default" creates the entity from its description, and
// "None" is a null entry, which gives a name for showing no marker.
void QXWorldTouchFactoryWii::populateTouchEntityActivationHandler(ZKCreatableEntityActivationHandler& handler) const
{
    handler.addEntity(ZKURefCountedPtr<ZKCreatableEntityWrapper>(new (kWorldTouchBucket) ZKCreatableEntityWrapper(
                          mSettings, mResources, ZKStringToken("Objects/TouchMarker/Data/TouchMarker.dsc"),
                          ZKStringToken("TouchMarker"), mBus)),
                      ZKStringToken("Default"));
    handler.addEntity(nullptr, ZKStringToken("None"));
}
