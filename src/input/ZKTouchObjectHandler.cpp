/*
 * Connects gestures to the touched entity through one shared property map. The initializer fills
 * the lists of gestures and evaluators once, at construction. After that, setTouchParameters
 * stores the entity and the touched spot, and update lets the gestures write their measurements
 * into the same map before it is sent. The handler owns the listed gestures and evaluators and
 * deletes them.
 */
#include "input/ZKTouchObjectHandler.h"

#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "input/IZKSwipeEvaluator.h"
#include "input/IZKTouch.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
constexpr auto kTouchBucket = static_cast<eAllocBucket>(13);
}

ZKTouchObjectHandler::ZKTouchObjectHandler(ZKInteractionModeType const& mode,
                                           IZKTouchInitializer const& touches, int player,
                                           ZKSurfaceTypeAttributeMapper const* surfaces)
    : mSender(mode, player, surfaces), mParameters(ZKPropertyMapFactory().createPropertyMap(kTouchBucket))
{
    touches.initializeTouches(mTouches, mEvaluators);
}

ZKTouchObjectHandler::~ZKTouchObjectHandler()
{
    // Touches go first because they may hold references to the evaluators, as the single swipe
    // recognizer does.
    for (ZKWorldTouch const& touch : mTouches)
    {
        delete touch.touch;
    }
    for (IZKSwipeEvaluator* evaluator : mEvaluators)
    {
        delete evaluator;
    }
}

void ZKTouchObjectHandler::activate()
{
    for (ZKWorldTouch const& touch : mTouches)
    {
        touch.touch->reset();
    }
}

void ZKTouchObjectHandler::update()
{
    for (ZKWorldTouch const& touch : mTouches)
    {
        if (!touch.touch->checkTouchHappened(mParameters))
        {
            continue;
        }
        // The handle is asked again for each gesture, so one that an earlier interaction made
        // invalid is not used for the next.
        if (IZKEntity* const entity = mCurrent.isValid() ? mCurrent.operator->() : nullptr)
        {
            mSender.sendInteractionToEntity(*entity, touch.interaction, mParameters);
        }
    }
}

void ZKTouchObjectHandler::setTouchParameters(ZKEntityHandle const& entity, IZKPropertyMap const& source)
{
    // Stored before the map is tested, so the entity changes even when there is no map to fill.
    mCurrent = entity;
    if (!mParameters)
    {
        return;
    }
    static ZKUTransform const identity;
    // All three keys are written even when the source lacks them, so nothing of the previously
    // touched spot remains.
    mParameters->setProperty(kSurfaceTypeToken,
                             source.getPropertyConst<eZKSurfaceType>(kSurfaceTypeToken, kSurfaceTypeInvalid),
                             kTouchBucket);
    mParameters->setProperty(
        kSoundSurfaceTypeToken,
        source.getPropertyConst<eZKSoundSurfaceType>(kSoundSurfaceTypeToken, kSoundSurfaceTypeSilent),
        kTouchBucket);
    mParameters->setProperty(kClickTransformToken,
                             source.getPropertyConst<ZKUTransform>(kClickTransformToken, identity),
                             kTouchBucket);
}
