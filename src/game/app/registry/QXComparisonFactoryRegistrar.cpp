/*
 * Fills a comparison factory manager in one pass through the constructor, with a factory for each
 * kind named below. Each step builds a factory in the general allocation bucket from just the
 * services its class takes, then passes it with its kind to the manager. The registrar has no
 * fields, so the filled manager is the whole result and the registrar object itself is not needed
 * afterwards. The and/or group factories are given that same manager. The plain property
 * comparisons go through a small helper template, and the hand-feeding kind is registered just
 * when its tracker is given.
 */
#include "game/app/registry/QXComparisonFactoryRegistrar.h"

#include "ai/JVRNumberOfAnimalsHandFeedingComparisonFactory.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKAlwaysTrueComparisonFactory.h"
#include "logic/rules/ZKAndGroupComparisonFactory.h"
#include "logic/rules/ZKAnimalStateComparisonFactories.h"
#include "logic/rules/ZKCameraSuitableForMagicMomentComparisonFactory.h"
#include "logic/rules/ZKDefaultCameraComparisonFactory.h"
#include "logic/rules/ZKDynamicComparisonFactory.h"
#include "logic/rules/ZKDynamicStringComparisonFactory.h"
#include "logic/rules/ZKGameStatePropertyComparisonFactory.h"
#include "logic/rules/ZKHavokVariableComparisonFactory.h"
#include "logic/rules/ZKInteractionExistenceComparisonFactory.h"
#include "logic/rules/ZKMessageReceivedComparisonFactory.h"
#include "logic/rules/ZKObjectTagComparisonFactory.h"
#include "logic/rules/ZKOrGroupComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoBoolFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoComparisonFactories.h"
#include "logic/rules/ZKPerceptionInfoFloatFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoLineOfSightComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoScaledDistanceComparison.h"
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparisonFactory.h"
#include "logic/rules/ZKPropertyComparisonFactory.h"
#include "logic/rules/ZKPropertyMapMessageComparisonFactory.h"
#include "logic/rules/ZKRandomChanceComparisonFactory.h"
#include "logic/rules/ZKRandomCountdownComparisonFactory.h"
#include "logic/rules/ZKTimeOutComparisonFactory.h"
#include "logic/rules/ZKToolPlaneDistanceComparisonFactory.h"
#include "property/keys/ZKUPropKeys.h"

namespace
{
// T appears in the body but in no parameter, so it cannot be deduced and each call has to name it.
// The value key has the same parameter type whatever T is, which leaves the match to the caller:
// newProperty<int>(kFloatValueToken, ...) would compile as readily as the right pairing.
template <class T>
IZKComparisonFactory* newProperty(ZKPropertyKey const& valueKey, IZKDataSourceContainer const& dataSources,
                                  ZKEntityDataSourceRegistry const& registry, IZKErrorHandler& errors)
{
    return new (kAllocBucketGeneral) ZKPropertyComparisonFactory<T>(valueKey, dataSources, registry, errors);
}
} // namespace

// The factories are built on the very objects passed in, with no copies made here, so keep the
// services alive for as long as the registered factories are in use. Only handFeeding may be null.
QXComparisonFactoryRegistrar::QXComparisonFactoryRegistrar(
    IZKComparisonFactoryManager& manager, IZKDataSourceContainer const& dataSources, IZKUMessageHandler& bus,
    ZKUTimekeeper const& timekeeper, ZKEntityDataSourceRegistry const& registry,
    IZKSettingManager const& settings, IZKRCameraMgr const& cameras, IZKErrorHandler& errors,
    JVRHandFeedingTracker const* handFeeding)
{
    using namespace ZKComparisonFactoryTypes;
    // The factory arrives as a base pointer, so the compiler does not tie a kind to its class: two
    // swapped factories would still build. No pointer is kept after the call, which leaves the
    // manager as the place to reach a factory from.
    auto const add = [&manager](eFactoryTypes type, IZKComparisonFactory* factory)
    { manager.addFactory(type, factory); };
    // In the six property entries the kind, the value type and the value token change together.
    // The float entry, for example, pairs kFloatPropertyComparison with kFloatValueToken and ends
    // up as a ZKPropertyComparisonFactory<float>. A new value type needs all three.
    add(kBoolPropertyComparison, newProperty<bool>(kBoolValueToken, dataSources, registry, errors));
    add(kIntPropertyComparison, newProperty<int>(kIntValueToken, dataSources, registry, errors));
    add(kFloatPropertyComparison, newProperty<float>(kFloatValueToken, dataSources, registry, errors));
    add(kUnsignedIntPropertyComparison,
        newProperty<unsigned int>(kUnsignedIntValueToken, dataSources, registry, errors));
    // ZKString and ZKStringToken are separate value types, each with a kind and a value token of
    // its own, so this entry and the next cannot stand in for each other.
    add(kStringPropertyComparison, newProperty<ZKString>(kStringValueToken, dataSources, registry, errors));
    add(kStringTokenPropertyComparison,
        newProperty<ZKStringToken>(kStringTokenValueToken, dataSources, registry, errors));
    add(kAlwaysTrueComparison, new (kAllocBucketGeneral) ZKAlwaysTrueComparisonFactory());
    // Both message kinds are given the same bus, but only this one takes the timekeeper as well.
    add(kMessageReceived, new (kAllocBucketGeneral) ZKMessageReceivedComparisonFactory(bus, timekeeper));
    add(kPropertyMapMessageReceived, new (kAllocBucketGeneral) ZKPropertyMapMessageComparisonFactory(bus));
    add(kTimeOut, new (kAllocBucketGeneral) ZKTimeOutComparisonFactory(timekeeper));
    // The group factories get the manager that is still being filled. Ten kinds have been added by
    // this constructor at this point and the rest follow, so a lookup made while a group factory
    // is being constructed would miss later ones such as kRandomChance. Lookups have to wait until
    // the constructor is done.
    add(kAndGroup, new (kAllocBucketGeneral) ZKAndGroupComparisonFactory(manager));
    add(kOrGroup, new (kAllocBucketGeneral) ZKOrGroupComparisonFactory(manager));
    // Takes no service, unlike kRandomCountDownComparison below, which is built on the timekeeper.
    add(kRandomChance, new (kAllocBucketGeneral) ZKRandomChanceComparisonFactory());
    // The game-state factories take the data sources, registry and error handler like the property
    // ones, but no value key. They are registered for int, float and unsigned int; this
    // constructor adds no bool or string form.
    add(kIntGameStateComparison,
        new (kAllocBucketGeneral) ZKGameStatePropertyComparisonFactory<int>(dataSources, registry, errors));
    add(kFloatGameStateComparison,
        new (kAllocBucketGeneral) ZKGameStatePropertyComparisonFactory<float>(dataSources, registry, errors));
    add(kUnsignedIntGameStateComparison,
        new (kAllocBucketGeneral)
            ZKGameStatePropertyComparisonFactory<unsigned int>(dataSources, registry, errors));
    // The dynamic and Havok factories have a class per value type instead of a template argument,
    // and each takes the timekeeper alone. Havok has float and int entries, while the dynamic
    // group adds bool and string.
    add(kDynamicBoolComparison, new (kAllocBucketGeneral) ZKDynamicBoolComparisonFactory(timekeeper));
    add(kDynamicFloatComparison, new (kAllocBucketGeneral) ZKDynamicFloatComparisonFactory(timekeeper));
    add(kDynamicIntComparison, new (kAllocBucketGeneral) ZKDynamicIntComparisonFactory(timekeeper));
    add(kDynamicStringComparison, new (kAllocBucketGeneral) ZKDynamicStringComparisonFactory(timekeeper));
    add(kHavokFloatComparison, new (kAllocBucketGeneral) ZKHavokFloatComparisonFactory(timekeeper));
    add(kHavokIntComparison, new (kAllocBucketGeneral) ZKHavokIntComparisonFactory(timekeeper));
    add(kRandomCountDownComparison, new (kAllocBucketGeneral) ZKRandomCountdownComparisonFactory(timekeeper));
    // Many perception kinds share a bool or a float factory template and differ only in the
    // comparison class given as its argument: existence goes through the bool one, distance
    // through the float one. A further kind of either form needs a comparison class and an entry
    // here, but no factory class of its own.
    add(kPerceptionInfoExistenceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoExistenceComparison>(timekeeper));
    add(kPerceptionInfoDistanceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoDistanceComparison>(timekeeper));
    add(kPerceptionInfoPlayerProxyDistanceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoPlayerProxyDistanceComparison>(
                timekeeper));
    add(kPerceptionInfoEngagedComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoEngagedComparison>(timekeeper));
    // These two factories are built without arguments, so they do not depend on the lifetime of a
    // service passed to this constructor.
    add(kTopNeedComparison, new (kAllocBucketGeneral) ZKTopNeedComparisonFactory());
    add(kHighLevelBehaviorComparison, new (kAllocBucketGeneral) ZKHighLevelBehaviorComparisonFactory());
    add(kPerceptionInfoSpeedComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoSpeedComparison>(timekeeper));
    add(kPerceptionInfoTransformComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoTransformComparison>(timekeeper));
    // Three head-distance kinds share a factory template of their own: the plain distance, the one
    // that ignores Y and the projected one. Moving one of them to the general float template would
    // change its factory, not just its comparison class.
    add(kPerceptionInfoHeadDistanceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoHeadDistanceComparisonFactory<ZKPerceptionInfoHeadDistanceComparison>(
                timekeeper));
    add(kPerceptionInfoHeadDistanceIgnoreYComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoHeadDistanceComparisonFactory<ZKPerceptionInfoHeadDistanceIgnoreYComparison>(
                timekeeper));
    add(kPerceptionInfoHeadDistanceProjectedComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoHeadDistanceComparisonFactory<ZKPerceptionInfoHeadDistanceProjectedComparison>(
                timekeeper));
    // Despite its name, the vertical head distance uses the general float template and not the
    // head-distance one above.
    add(kPerceptionInfoVerticalHeadDistanceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoVerticalHeadDistanceComparison>(
                timekeeper));
    add(kPerceptionInfoVerticalDistanceComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoVerticalDistanceComparison>(timekeeper));
    add(kPerceptionInfoTimeHeldByPlayerComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoTimeHeldByPlayerComparison>(timekeeper));
    add(kPerceptionInfoTimeSinceMouseOverComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoTimeSinceMouseOverComparison>(timekeeper));
    add(kPerceptionInfoTrustComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoTrustComparison>(timekeeper));
    // Has a dedicated factory class and no timekeeper, so the bool and float templates play no
    // part here. The orientation, attached, in-front-of-me and type kinds follow the same form.
    add(kPerceptionInfoPeekDirectionComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoPeekDirectionComparisonFactory());
    add(kPerceptionInfoRandomNumberComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoRandomNumberComparison>(timekeeper));
    add(kPerceptionInfoLookingAtMeComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoLookingAtMeComparison>(timekeeper));
    add(kPerceptionInfoActivationCountComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoActivationCountComparison>(timekeeper));
    add(kPerceptionInfoOrientationComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoOrientationComparisonFactory());
    // This factory takes the error handler by pointer where the property factories take a
    // reference. The address comes from a reference, so it is not null.
    add(kInteractionExistenceComparison,
        new (kAllocBucketGeneral) ZKInteractionExistenceComparisonFactory(settings, &errors));
    add(kPerceptionInfoReachableComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoReachableComparison>(timekeeper));
    add(kPerceptionInfoAttachedComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoAttachedComparisonFactory());
    add(kPerceptionInfoIncomingComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoIncomingComparison>(timekeeper));
    add(kObjectTagComparison, new (kAllocBucketGeneral) ZKObjectTagComparisonFactory());
    add(kPerceptionInfoHeartsComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoHeartsComparison>(timekeeper));
    // Built on the settings alone, as are the two camera kinds further down; none of the three
    // gets the timekeeper.
    add(kPerceptionInfoLineOfSightComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoLineOfSightComparisonFactory(settings));
    add(kPerceptionInfoInFrontOfMeComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoInFrontOfMeComparisonFactory());
    add(kPerceptionInfoAttachableComparison,
        new (kAllocBucketGeneral)
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoAttachableComparison>(timekeeper));
    add(kPerceptionInfoObjectValueComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoObjectValueComparisonFactory(timekeeper));
    add(kPerceptionInfoTypeComparison, new (kAllocBucketGeneral) ZKPerceptionInfoTypeComparisonFactory());
    // The four property and object-parameter kinds differ in what they are built on: the bool pair
    // takes the timekeeper, the string-token pair takes nothing.
    add(kPerceptionInfoBoolPropertyComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoBoolPropertyComparisonFactory(timekeeper));
    add(kPerceptionInfoBoolObjectParamComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoBoolObjectParamComparisonFactory(timekeeper));
    add(kPerceptionInfoStringTokenPropertyComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoStringTokenPropertyComparisonFactory());
    add(kPerceptionInfoStringTokenObjectParamComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoStringTokenObjectParamComparisonFactory());
    add(kPerceptionInfoTimeSinceReachableComparison,
        new (kAllocBucketGeneral) ZKPerceptionInfoTimeSinceReachableComparisonFactory(timekeeper));
    add(kDefaultCameraComparison, new (kAllocBucketGeneral) ZKDefaultCameraComparisonFactory(settings));
    add(kCameraSuitableForMagicMomentComparison,
        new (kAllocBucketGeneral) ZKCameraSuitableForMagicMomentComparisonFactory(settings));
    // The factory takes the tracker by reference, so the pointer may be dereferenced only after
    // this check. With the default null, this constructor makes no call for the kind, and the
    // registration after the block still runs.
    if (handFeeding != nullptr)
    {
        add(kNumberOfAnimalsHandFeedingComparison,
            new (kAllocBucketGeneral)
                JVRNumberOfAnimalsHandFeedingComparisonFactory(timekeeper, *handFeeding));
    }
    // The one factory that uses the camera manager, which is a constructor parameter for its sake
    // alone.
    add(kToolPlaneDistanceComparison,
        new (kAllocBucketGeneral) ZKToolPlaneDistanceComparisonFactory(settings, cameras, timekeeper, &errors));
}
