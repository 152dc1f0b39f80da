/*
 * Assembles the hose from three effects on the base class's brush state: the target's reaction,
 * dirt cleaning and the spray's sound. They run in that order on each update. The brush type is
 * fixed to Hose here, so callers don't choose it.
 */
#include "game/tools/QXBrushHoseHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushDirtCleaner.h"
#include "game/tools/QXBrushTargetReactionHandler.h"
#include "game/tools/QXHoseDirtRemovalCalculator.h"
#include "game/tools/QXHoseSoundHandler.h"
#include "property/value/IZKPropertyMap.h"

QXBrushHoseHandler::QXBrushHoseHandler(IQXBrushPositionerFactory const& positioners,
                                       IZKUTimekeeper const& time, IZKWorldRayCast::Hits const& picks,
                                       IZKUMessageHandler& bus, IZKSoundManager& sounds,
                                       IIALInputState const& state,
                                       QXClosestEntityUnderCursorFinder const& finder, int player,
                                       ZKURefCountedPtr<IZKPropertyMap> config,
                                       ZKCursorMotionInfo const& motion, IZKErrorHandler& errors)
    : QXBrushHandler(positioners, state, QXBrushState::Hose, motion, finder)
{
    addEffectHandler(new (kAllocBucket) QXBrushTargetReactionHandler(brushState(), player, 0.0f));
    // The cleaner takes over the calculator, even when creation fails. In that case null is
    // skipped and the hose still reacts and sounds.
    addEffectHandler(QXBrushDirtCleaner::create(
        brushState(), time, new (kAllocBucket) QXHoseDirtRemovalCalculator(brushState()), config, errors));
    // Comes last among the users of config: the cleaner above needs it too, so it can be moved
    // only here.
    addEffectHandler(new (kAllocBucket)
                         QXHoseSoundHandler(bus, sounds, brushState(), picks, std::move(config)));
}
