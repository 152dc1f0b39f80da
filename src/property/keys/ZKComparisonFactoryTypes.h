/*
 * Assigns the comparison types their numbers, 0 to 65, and declares the two trait members
 * specialised for them. The descriptor's constructor supplies the names and getEnumDesc() gives
 * access to the finished table. The enum is unscoped inside a namespace, so its values convert to
 * int implicitly while their names stay out of the global scope.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The comparisons a comparison factory can build.
namespace ZKComparisonFactoryTypes
{
enum eFactoryTypes : int
{
    // There is no value for "none": a zeroed eFactoryTypes is a bool property comparison.
    kBoolPropertyComparison = 0,
    kIntPropertyComparison = 1,
    kFloatPropertyComparison = 2,
    kUnsignedIntPropertyComparison = 3,
    kStringPropertyComparison = 4,
    kStringTokenPropertyComparison = 5,
    kAlwaysTrueComparison = 6,
    kMessageReceived = 7,
    kTimeOut = 8,
    kAndGroup = 9,
    kOrGroup = 10,
    kRandomChance = 11,
    kPropertyMapMessageReceived = 12,
    // The game state group has int, float and unsigned int, with no bool or string value, so it
    // does not mirror the property group at 0 to 5.
    kIntGameStateComparison = 13,
    kFloatGameStateComparison = 14,
    kUnsignedIntGameStateComparison = 15,
    kDynamicBoolComparison = 16,
    // Float is 17 and int is 18, the reverse of the property group, where int is 1 and float is 2.
    // Adding a fixed offset to get from one group to the other would pick the wrong type.
    kDynamicFloatComparison = 17,
    kDynamicIntComparison = 18,
    kDynamicStringComparison = 19,
    kHavokFloatComparison = 20,
    kHavokIntComparison = 21,
    kRandomCountDownComparison = 22,
    // The perception values are not one unbroken range. They cover 23 to 31, 34 to 43, 45 to 47
    // and 49 to 61, with other comparisons at 32, 33, 44 and 48, so a test on 23 to 61 alone would
    // let those four in.
    kPerceptionInfoExistenceComparison = 23,
    kPerceptionInfoDistanceComparison = 24,
    kPerceptionInfoPlayerProxyDistanceComparison = 25,
    kPerceptionInfoHeadDistanceComparison = 26,
    kPerceptionInfoHeadDistanceIgnoreYComparison = 27,
    kPerceptionInfoHeadDistanceProjectedComparison = 28,
    kPerceptionInfoEngagedComparison = 29,
    kPerceptionInfoMovementComparison = 30,
    kPerceptionInfoFacingComparison = 31,
    kTopNeedComparison = 32,
    kHighLevelBehaviorComparison = 33,
    kPerceptionInfoSpeedComparison = 34,
    kPerceptionInfoTransformComparison = 35,
    kPerceptionInfoTimeHeldByPlayerComparison = 36,
    kPerceptionInfoTimeSinceMouseOverComparison = 37,
    kPerceptionInfoTrustComparison = 38,
    kPerceptionInfoRandomNumberComparison = 39,
    kPerceptionInfoLookingAtMeComparison = 40,
    kPerceptionInfoPeekDirectionComparison = 41,
    kPerceptionInfoActivationCountComparison = 42,
    kPerceptionInfoOrientationComparison = 43,
    kInteractionExistenceComparison = 44,
    kPerceptionInfoReachableComparison = 45,
    kPerceptionInfoAttachedComparison = 46,
    kPerceptionInfoIncomingComparison = 47,
    kObjectTagComparison = 48,
    kPerceptionInfoHeartsComparison = 49,
    kPerceptionInfoLineOfSightComparison = 50,
    kPerceptionInfoInFrontOfMeComparison = 51,
    kPerceptionInfoAttachableComparison = 52,
    kPerceptionInfoObjectValueComparison = 53,
    kPerceptionInfoTypeComparison = 54,
    kPerceptionInfoBoolPropertyComparison = 55,
    kPerceptionInfoBoolObjectParamComparison = 56,
    kPerceptionInfoStringTokenPropertyComparison = 57,
    kPerceptionInfoStringTokenObjectParamComparison = 58,
    kPerceptionInfoVerticalHeadDistanceComparison = 59,
    kPerceptionInfoVerticalDistanceComparison = 60,
    kPerceptionInfoTimeSinceReachableComparison = 61,
    kDefaultCameraComparison = 62,
    kNumberOfAnimalsHandFeedingComparison = 63,
    kCameraSuitableForMagicMomentComparison = 64,
    kToolPlaneDistanceComparison = 65,
};
}

// These are declarations alone; a full specialisation is not implicitly inline, so a body placed
// here would be defined again in each source that includes the header.
template <>
ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::getEnumDesc();
