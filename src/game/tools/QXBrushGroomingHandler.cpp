/*
 * Assembles a grooming tool from four effects that share the base class's brush state: sound,
 * rumble, the target's reaction and dirt cleaning. The base then runs them in the order they are
 * added here. The base is built first, so brushState() is ready to be handed to the effects.
 */
#include "game/tools/QXBrushGroomingHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushDirtCleaner.h"
#include "game/tools/QXBrushSoundHandler.h"
#include "game/tools/QXBrushTargetReactionHandler.h"
#include "game/tools/QXDirtRemovalCalculatorFactory.h"
#include "game/tools/QXRolloverForceFeedbackHandler.h"
#include "property/value/IZKPropertyMap.h"

QXBrushGroomingHandler::QXBrushGroomingHandler(IQXBrushPositionerFactory const& positioners,
                                               IZKUTimekeeper const& time, IZKUForceFeedbackManager& rumble,
                                               IIALInputState const& state, int player,
                                               ZKURefCountedPtr<IZKPropertyMap> config,
                                               QXRolloverSoundHandler* rollover,
                                               ZKCursorMotionInfo const& motion, QXBrushState::BrushType type,
                                               QXClosestEntityUnderCursorFinder const& finder,
                                               IZKErrorHandler& errors)
    : QXBrushHandler(positioners, state, type, motion, finder)
{
    addEffectHandler(new (kAllocBucket) QXBrushSoundHandler(brushState(), rollover));
    addEffectHandler(new (kAllocBucket) QXRolloverForceFeedbackHandler(rumble, motion, brushState(), player));
    addEffectHandler(new (kAllocBucket) QXBrushTargetReactionHandler(brushState(), player, 0.0f));
    // The brush type chooses the calculator, which the cleaner takes over. If create returns null,
    // addEffectHandler skips it and the tool keeps its other three effects, so bad data costs the
    // cleaning alone.
    addEffectHandler(QXBrushDirtCleaner::create(
        brushState(), time, QXDirtRemovalCalculatorFactory::createDirtRemovalCalculator(type, brushState()),
        std::move(config), errors));
}
