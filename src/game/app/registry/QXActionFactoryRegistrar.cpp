/*
 * Fills an action factory manager with one factory for each action kind listed here, in a single
 * pass through the constructor. Each entry pairs a kind from ZKActionFactoryTypes with a newly
 * allocated factory, which receives just the services its constructor takes, such as the message
 * bus, the message factory or the timekeeper. The registrar has no fields of its own, so its only
 * lasting effect is what the manager was given.
 */
#include "game/app/registry/QXActionFactoryRegistrar.h"

#include "ai/JVRCollisionMessageActionFactory.h"
#include "ai/JVRSetMovementInfoFactory.h"
#include "ai/JVRSetTouchingReactionFactory.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKEntityWobbleActionFactory.h"
#include "logic/rules/ZKTriggerReactionActionFactory.h"
#include "logic/rules/IZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroupFactory.h"
#include "logic/rules/ZKControllerActionAdapterFactory.h"
#include "logic/rules/ZKFloatInterpolationPropertyUpdaterFactory.h"
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdaterFactory.h"
#include "logic/rules/ZKFloatScalerPropertyUpdaterFactory.h"
#include "logic/rules/ZKHavokFloatWaveInterpolatorFactory.h"
#include "logic/rules/ZKNullActionFactory.h"
#include "logic/rules/ZKPerceptionInfoActionFactories.h"
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageActionFactory.h"
#include "logic/rules/ZKSendAttentionEventActionFactory.h"
#include "logic/rules/ZKSendEarnedHeartsMessageActionFactory.h"
#include "logic/rules/ZKSendHavokEventActionFactory.h"
#include "logic/rules/ZKSendMessageActionFactory.h"
#include "logic/rules/ZKSendMessageWithPerceivedEntityActionFactory.h"
#include "logic/rules/ZKSendTargetedMessageActionFactory.h"
#include "logic/rules/ZKSendTargetedMessageFromGameStateActionFactory.h"
#include "logic/rules/ZKSetDynamicBoolActionFactory.h"
#include "logic/rules/ZKSetDynamicFloatActionFactory.h"
#include "logic/rules/ZKSetDynamicStringActionFactory.h"
#include "logic/rules/ZKSetHavokBoolActionFactory.h"
#include "logic/rules/ZKSetHavokFloatActionFactory.h"
#include "logic/rules/ZKSetHavokIntActionFactory.h"
#include "logic/rules/ZKSetPerceptionInfoActionFactory.h"
#include "logic/rules/ZKSetPerceptionInfoValueAction.h"
#include "logic/rules/ZKTrackedBehaviorActionFactory.h"
#include "logic/tasks/ZKSendInteractionMessageActionFactory.h"

namespace
{
// Where the attention-event messages are made.
constexpr eAllocBucket kAllocBucketAttentionEvents = static_cast<eAllocBucket>(49);
} // namespace

// The error handler may be null and is handed on unchanged to the two factories that take it,
// those for interaction messages and movement info. A new action kind needs one more entry here.
QXActionFactoryRegistrar::QXActionFactoryRegistrar(IZKActionFactoryManager& manager, IZKUMessageHandler& bus,
                                                   IZKUMessageFactory const& messages,
                                                   ZKUTimekeeper const& timekeeper,
                                                   IZKDataSourceContainer const& dataSources,
                                                   IZKControllerFactoryManager& controllers,
                                                   ZKEntityMeshTransformModifier& meshModifiers,
                                                   IZKErrorHandler* errors)
{
    using namespace ZKActionFactoryTypes;
    // Shortens each entry to a kind and a factory. The raw pointer goes straight to the manager
    // and none is kept here, so this class cannot free or replace a factory later.
    auto const add = [&manager](eFactoryTypes type, IZKActionFactory* factory)
    { manager.addFactory(type, factory); };
    // Takes the message factory besides the bus, unlike kSendEarnedHeartsMessage further down,
    // which gets the bus alone.
    add(kSendMessage, new (kAllocBucketGeneral) ZKSendMessageActionFactory(bus, messages));
    add(kNullAction, new (kAllocBucketGeneral) ZKNullActionFactory());
    add(kSetDynamicBool, new (kAllocBucketGeneral) ZKSetDynamicBoolActionFactory());
    // The two float setters, this one and kSetHavokFloat, take the timekeeper; the bool, string
    // and int setters take no service.
    add(kSetDynamicFloat, new (kAllocBucketGeneral) ZKSetDynamicFloatActionFactory(timekeeper));
    add(kSetDynamicString, new (kAllocBucketGeneral) ZKSetDynamicStringActionFactory());
    add(kSetHavokFloat, new (kAllocBucketGeneral) ZKSetHavokFloatActionFactory(timekeeper));
    add(kSetHavokInt, new (kAllocBucketGeneral) ZKSetHavokIntActionFactory());
    add(kSetHavokBool, new (kAllocBucketGeneral) ZKSetHavokBoolActionFactory());
    // One factory template serves this kind and the activation count below. The template argument
    // picks the action class and must be matched to the kind by hand, since a wrong pairing would
    // still compile.
    add(kSetPerceptionInfoTimeSinceMouseOver,
        new (kAllocBucketGeneral)
            ZKSetPerceptionInfoActionFactory<ZKSetPerceptionInfoTimeSinceMouseOverAction>(timekeeper));
    add(kSendHavokEvent, new (kAllocBucketGeneral) ZKSendHavokEventActionFactory());
    add(kSendTargetedMessage, new (kAllocBucketGeneral) ZKSendTargetedMessageActionFactory(bus, messages));
    add(kSendInteractionMessage, new (kAllocBucketGeneral) ZKSendInteractionMessageActionFactory(bus, errors));
    // Two buckets are involved: the factory itself is allocated from the general one, and the one
    // passed to it is for its messages.
    add(kSendAttentionEvent,
        new (kAllocBucketGeneral) ZKSendAttentionEventActionFactory(kAllocBucketAttentionEvents, bus));
    // This entry and the next three have factory classes of their own and take no service.
    add(kSetPerceptionInfoIncomingObject,
        new (kAllocBucketGeneral) ZKSetPerceptionInfoIncomingObjectActionFactory());
    add(kSetPerceptionInfoEngaged, new (kAllocBucketGeneral) ZKSetPerceptionInfoEngagedActionFactory());
    add(kSetPerceptionInfoRandomNumber,
        new (kAllocBucketGeneral) ZKSetPerceptionInfoRandomNumberActionFactory());
    add(kSetPerceptionInfoPeekDirectionAction,
        new (kAllocBucketGeneral) ZKSetPerceptionInfoPeekDirectionActionFactory());
    add(kSetPerceptionInfoActivationCount,
        new (kAllocBucketGeneral)
            ZKSetPerceptionInfoActionFactory<ZKSetPerceptionInfoActivationCountAction>(timekeeper));
    // Uses its own factory class instead of the template above, though it takes the same
    // timekeeper.
    add(kSetPerceptionInfoHidePointEvalTimeAction,
        new (kAllocBucketGeneral) ZKSetPerceptionInfoHidePointEvalTimeActionFactory(timekeeper));
    add(kSetMovementInfo, new (kAllocBucketGeneral) JVRSetMovementInfoFactory(errors));
    add(kSetTouchingReaction, new (kAllocBucketGeneral) JVRSetTouchingReactionFactory());
    // One class covers both directions: true makes the factory that adds a collision message,
    // false in the next entry the one that removes it. Swapping the flags would compile and
    // reverse both kinds.
    add(kAddCollisionMessage, new (kAllocBucketGeneral) JVRCollisionMessageActionFactory(true));
    add(kRemoveCollisionMessage, new (kAllocBucketGeneral) JVRCollisionMessageActionFactory(false));
    add(kHavokFloatWaveInterpolator,
        new (kAllocBucketGeneral) ZKHavokFloatWaveInterpolatorFactory(timekeeper));
    // The three property updaters from here on take no service, while the wave interpolator before
    // them needs the timekeeper.
    add(kFloatRangedInterpolationPropertyUpdater,
        new (kAllocBucketGeneral) ZKFloatRangedInterpolationPropertyUpdaterFactory());
    add(kFloatScalerPropertyUpdater, new (kAllocBucketGeneral) ZKFloatScalerPropertyUpdaterFactory());
    add(kFloatInterpolationPropertyUpdater,
        new (kAllocBucketGeneral) ZKFloatInterpolationPropertyUpdaterFactory());
    add(kTriggerReactionAction, new (kAllocBucketGeneral) ZKTriggerReactionActionFactory(bus));
    add(kSendEarnedHeartsMessage, new (kAllocBucketGeneral) ZKSendEarnedHeartsMessageActionFactory(bus));
    add(kSendPerformanceEvent, new (kAllocBucketGeneral) ZKPerceptionInfoSendPerformanceEventActionFactory());
    add(kSendMessageWithPerceivedEntity,
        new (kAllocBucketGeneral) ZKSendMessageWithPerceivedEntityActionFactory(bus, messages));
    // Receives the manager itself instead of single services. The entries below are not registered
    // yet when this factory is constructed, so they can be looked up only later.
    add(kActionGroup, new (kAllocBucketGeneral) ZKActionGroupFactory(manager));
    // The one factory that gets the data sources, in addition to the bus and message factory that
    // kSendTargetedMessage takes.
    add(kSendTargetedMessageFromGameState,
        new (kAllocBucketGeneral)
            ZKSendTargetedMessageFromGameStateActionFactory(bus, messages, dataSources));
    add(kEntityWobble, new (kAllocBucketGeneral) ZKEntityWobbleActionFactory(meshModifiers));
    add(kPerceptionInfoSendTargetedMessage,
        new (kAllocBucketGeneral) ZKPerceptionInfoSendTargetedMessageActionFactory(bus, messages));
    add(kTrackedBehavior, new (kAllocBucketGeneral) ZKTrackedBehaviorActionFactory(bus));
    // The controller factories are a separate manager from the one being filled here, and this
    // entry alone uses them.
    add(kControllerActionAdapter,
        new (kAllocBucketGeneral) ZKControllerActionAdapterFactory(bus, controllers));
}
