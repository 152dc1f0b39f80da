/*
 * Builds each tool in the same steps: refuse a null map, report the keys the map lacks, create a
 * rollover handler, give it pick operators and responses, and wrap it in a button-held handler.
 * The private helpers rollover and hold make the first and last object, so the create methods
 * differ in what they add between them. Missing keys do not stop a tool from being built. The set
 * of reports already made is shared by the tools of one factory, and so the create methods that
 * call require are not const.
 */
#include "game/tools/QXToolInputHandlerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/ZKEntityMatchesBooleanFlagRayPickOperator.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXDelayedRolloverResponseHandler.h"
#include "game/tools/QXEntityCanBuildMatchingTagRayPickOperator.h"
#include "game/tools/QXFindPerformancePointRayCollision.h"
#include "game/tools/QXRolloverApplyForceFromCameraResponse.h"
#include "game/tools/QXRolloverBuildMatchingTagResponse.h"
#include "game/tools/QXRolloverDeleteEntityResponse.h"
#include "game/tools/QXRolloverForceFeedbackResponse.h"
#include "game/tools/QXRolloverParticleResponse.h"
#include "game/tools/QXRolloverPropertyMapOperatorResponse.h"
#include "game/tools/QXRolloverSendInteractionResponse.h"
#include "game/tools/QXRolloverSendMessageResponse.h"
#include "game/tools/QXRolloverSoundResponse.h"
#include "input/ZKButtonHeldInputHandler.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"

namespace
{
constexpr eAllocBucket kQXToolInputHandlerFactoryBucket = static_cast<eAllocBucket>(13);
}

QXToolInputHandlerFactory::QXToolInputHandlerFactory(ZKInputCommandInterpreter const& commands,
                                                     IZKUTimekeeper const& time, IZKUMessageHandler& bus,
                                                     IZKSoundManager& sound, IZKUForceFeedbackManager& rumble,
                                                     ZKParticleSystemLoader const& particles,
                                                     IZKRCameraMgr const& cameras, IZKErrorHandler& errors,
                                                     IQXBuildEvaluator const* builds)
    : mCommands(commands), mTime(time), mBus(bus), mSound(sound), mRumble(rumble), mParticles(particles),
      mCameras(cameras), mErrors(errors), mpBuilds(builds)
{
}

// Last step of each tool: the button-held handler gets the command interpreter and the command,
// and the rollover handler is added as what it drives. The rollover handler must be complete in
// the sense that callers return the result at once and add nothing afterwards.
ZKButtonHeldInputHandler* QXToolInputHandlerFactory::hold(IIALInputState const& state, int command,
                                                  QXDelayedRolloverResponseHandler* rollover) const
{
    auto* const held =
        new (kQXToolInputHandlerFactoryBucket) ZKButtonHeldInputHandler(state, mCommands, command, 1);
    held->addHandler(rollover);
    return held;
}

// Creates the handler without operators or responses; the caller adds them. ownsOperators is true
// where the operators are created for this tool and false where they belong to someone else, as in
// createCameraForceApplier.
QXDelayedRolloverResponseHandler* QXToolInputHandlerFactory::rollover(IZKRayPickOutputFinder const& finder,
                                                                      ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                                      IIALInputState const& state,
                                                                      bool ownsOperators) const
{
    return new (kQXToolInputHandlerFactoryBucket)
        QXDelayedRolloverResponseHandler(finder, state, mTime, map, ownsOperators);
}

// The record is kept by tool and key together, not by key alone. A missing "MatchingTag" is thus
// reported once as "matching-tag build/MatchingTag" and once more as "smoke canister/MatchingTag",
// however often either tool is created.
void QXToolInputHandlerFactory::require(IZKPropertyMap const& map, ZKPropertyKey const& key, char const* tool)
{
    // Copied into a string of its own because the text is used twice more, for the record and for
    // the message.
    std::string const name = key.getToken().getStr().c_str();
    // The order of the two tests matters: the insert runs just when the value is missing. Were it
    // first, a map that has the key would use up the report, and a later map without it would go
    // unmentioned. The test is for presence, so a value of zero counts as given.
    if (map[key].getBaseValue() != nullptr || !mReported.insert(std::string(tool) + "/" + name).second)
    {
        return;
    }
    ZKString line;
    line.printf("The %s's data gives no \"%s\": that response of the tool does nothing.", tool, name.c_str());
    mErrors.report(line.c_str());
}

ZKButtonHeldInputHandler* QXToolInputHandlerFactory::createPoopVac(IZKRayPickOutputFinder const& finder,
                                                           ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                           IIALInputState const& state, int command, int player)
{
    // Must come before the loop, which dereferences the map. Nothing has been allocated yet, so
    // there is nothing to release.
    if (!map)
    {
        return nullptr;
    }
    // Reports and goes on: a vacuum without particles, for example, still deletes, sounds and
    // sends.
    for (ZKPropertyKey const* key : {&kBuildParticlesToken, &kMessageResponseToken, &kOperatorToken})
    {
        require(*map, *key, "poop vacuum");
    }
    // True, since the operator added next is created for this tool and nobody else holds it.
    QXDelayedRolloverResponseHandler* const tool = rollover(finder, map, state, true);
    tool->addRayPickOperator(new (kQXToolInputHandlerFactoryBucket)
                                 ZKEntityMatchesBooleanFlagRayPickOperator(kIsPoopToken, true));
    // The flag is false for particles, which follow the pointer from the start, and true for the
    // responses that wait until the pointer has rested long enough.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverParticleResponse(mBus, mParticles, *map), false);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverDeleteEntityResponse(mBus), true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSoundResponse(mSound, *map), true);
    // False selects the broadcast form of the message; createSleepTool uses both forms.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSendMessageResponse(mBus, *map, false), true);
    // Without the key the lookup falls back to an empty counted pointer, so the response is still
    // added but has no operator to run. require has already reported that case.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverPropertyMapOperatorResponse(
                          map->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(
                              kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>()),
                          player),
                      true);
    return hold(state, command, tool);
}

ZKButtonHeldInputHandler* QXToolInputHandlerFactory::createTreasureFinder(IZKRayPickOutputFinder const& finder,
                                                                  ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                                  IIALInputState const& state, int command,
                                                                  int player)
{
    if (!map)
    {
        return nullptr;
    }
    // Covers the message, the interaction and the particles. The sound and rumble responses are
    // added without a check here, so data that lacks them causes no report from this method.
    for (ZKPropertyKey const* key : {&kMessageResponseToken, &kInteractionModeToken, &kinteractionTypeToken,
                                     &kBuildParticlesToken})
    {
        require(*map, *key, "treasure finder");
    }
    QXDelayedRolloverResponseHandler* const tool = rollover(finder, map, state, true);
    // Takes the counted pointer itself, where the responses below take the map by reference.
    tool->addRayPickOperator(new (kQXToolInputHandlerFactoryBucket) QXFindPerformancePointRayCollision(map));
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSoundResponse(mSound, *map), true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverForceFeedbackResponse(mRumble, *map, player),
                      true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSendMessageResponse(mBus, *map, false), true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSendInteractionResponse(mBus, *map, player),
                      true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverParticleResponse(mBus, mParticles, *map), false);
    return hold(state, command, tool);
}

// Works on operators it did not create, so it differs from the other tools in two ways: the
// rollover handler is told not to own them, and no key is required of the map. An empty list adds
// no operator.
ZKButtonHeldInputHandler* QXToolInputHandlerFactory::createCameraForceApplier(
    IZKRayPickOutputFinder const& finder, IZKRayPickOutputFinder::Operators const& operators,
    ZKURefCountedPtr<IZKPropertyMap> const& map, IIALInputState const& state, int command)
{
    if (!map)
    {
        return nullptr;
    }
    // With true here, the handler would take ownership of operators that the caller still owns.
    // The caller must keep them alive as long as the tool uses them.
    QXDelayedRolloverResponseHandler* const tool = rollover(finder, map, state, false);
    for (IZKRayPickOutputOperator* const op : operators)
    {
        tool->addRayPickOperator(op);
    }
    // The flag is false, so the push acts while the pointer is over the target instead of waiting
    // for the delay.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket)
                          QXRolloverApplyForceFromCameraResponse(mCameras, mTime, state, *map),
                      false);
    return hold(state, command, tool);
}

ZKButtonHeldInputHandler* QXToolInputHandlerFactory::createSleepTool(IZKRayPickOutputFinder const& finder,
                                                             ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                             IIALInputState const& state, int command)
{
    if (!map)
    {
        return nullptr;
    }
    require(*map, kMessageResponseToken, "sleep tool");
    // No pick operator is added, which is why this tool accepts anything the finder picks.
    QXDelayedRolloverResponseHandler* const tool = rollover(finder, map, state, true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSoundResponse(mSound, *map), true);
    // Two responses read the same message from the map: true addresses the picked entity, false
    // broadcasts. They are added in that order, targeted first.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSendMessageResponse(mBus, *map, true), true);
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSendMessageResponse(mBus, *map, false), true);
    return hold(state, command, tool);
}

// Returns the bare rollover handler, not yet wrapped by hold, so that a caller can still add
// responses of its own. The tool name is used just for the reports.
QXDelayedRolloverResponseHandler*
QXToolInputHandlerFactory::buildByTag(IZKRayPickOutputFinder const& finder,
                                      ZKURefCountedPtr<IZKPropertyMap> const& map,
                                      IIALInputState const& state, int player, char const* tool)
{
    // Both are dereferenced below. The evaluator is optional in the constructor, so null is a
    // normal case and is not reported.
    if (!map || mpBuilds == nullptr)
    {
        return nullptr;
    }
    for (ZKPropertyKey const* key : {&kMatchingTagToken, &kBuildParticlesToken})
    {
        require(*map, *key, tool);
    }
    QXDelayedRolloverResponseHandler* const handler = rollover(finder, map, state, true);
    // The two operators narrow the pick together: the entity must be flagged as a build slot, and
    // the evaluator must accept an item of the tag for it.
    handler->addRayPickOperator(new (kQXToolInputHandlerFactoryBucket)
                                    ZKEntityMatchesBooleanFlagRayPickOperator(kIsBuildSlotToken, true));
    handler->addRayPickOperator(
        new (kQXToolInputHandlerFactoryBucket)
            QXEntityCanBuildMatchingTagRayPickOperator(*mpBuilds, map->getStringToken(kMatchingTagToken)));
    handler->addResponse(
        new (kQXToolInputHandlerFactoryBucket) QXRolloverParticleResponse(mBus, mParticles, *map), false);
    // Waits for the delay, unlike the particles, so sweeping the pointer across a slot does not
    // ask for an item.
    handler->addResponse(
        new (kQXToolInputHandlerFactoryBucket) QXRolloverBuildMatchingTagResponse(mBus, map, player), true);
    return handler;
}

ZKButtonHeldInputHandler*
QXToolInputHandlerFactory::createMatchingTagBuildHandler(IZKRayPickOutputFinder const& finder,
                                                         ZKURefCountedPtr<IZKPropertyMap> const& map,
                                                         IIALInputState const& state, int command, int player)
{
    QXDelayedRolloverResponseHandler* const tool =
        buildByTag(finder, map, state, player, "matching-tag build");
    // A null from buildByTag is passed on, so no button-held handler is made around nothing.
    return tool != nullptr ? hold(state, command, tool) : nullptr;
}

ZKButtonHeldInputHandler*
QXToolInputHandlerFactory::createSmokeCanister(IZKRayPickOutputFinder const& finder,
                                               ZKURefCountedPtr<IZKPropertyMap> const& map,
                                               IIALInputState const& state, int command, int player)
{
    QXDelayedRolloverResponseHandler* const tool = buildByTag(finder, map, state, player, "smoke canister");
    if (tool == nullptr)
    {
        return nullptr;
    }
    // The map can be dereferenced here because buildByTag returns null for a null map. The sound
    // waits for the same delay as the build request added before it.
    tool->addResponse(new (kQXToolInputHandlerFactoryBucket) QXRolloverSoundResponse(mSound, *map), true);
    return hold(state, command, tool);
}
