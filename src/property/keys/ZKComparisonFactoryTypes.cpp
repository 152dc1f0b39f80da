/*
 * Gives the 66 comparison types their text names, so that a type can be matched with a string
 * through the property traits. getEnumDesc() is the way in: its first call constructs the static
 * descriptor, the constructor hands the enum's name to the base, and the body then adds the rows
 * one by one. Later calls skip this work and return the same descriptor. The value and the text in
 * a row are written separately, so the two have to be kept in step by hand.
 */
#include "property/keys/ZKComparisonFactoryTypes.h"

// Replaces the constructor of the nested descriptor for this one enum. The enum is spelled out
// with its namespace because no using declaration shortens it here, and the using directive in the
// body makes the bare enumerators visible inside the constructor without spreading them over the
// whole file.
template <>
ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKComparisonFactoryTypes;
    // The rows follow value order from 0 to 65. The text drops the leading k and keeps the rest,
    // so kBoolPropertyComparison, value 0, is listed as "BoolPropertyComparison".
    addEnumValue({kBoolPropertyComparison, "BoolPropertyComparison"});
    addEnumValue({kIntPropertyComparison, "IntPropertyComparison"});
    addEnumValue({kFloatPropertyComparison, "FloatPropertyComparison"});
    addEnumValue({kUnsignedIntPropertyComparison, "UnsignedIntPropertyComparison"});
    addEnumValue({kStringPropertyComparison, "StringPropertyComparison"});
    addEnumValue({kStringTokenPropertyComparison, "StringTokenPropertyComparison"});
    addEnumValue({kAlwaysTrueComparison, "AlwaysTrueComparison"});
    // This row, the next four and "PropertyMapMessageReceived" have no Comparison suffix, as their
    // enumerators have none. A name put together by adding the suffix, such as
    // "TimeOutComparison", matches no row.
    addEnumValue({kMessageReceived, "MessageReceived"});
    addEnumValue({kTimeOut, "TimeOut"});
    addEnumValue({kAndGroup, "AndGroup"});
    addEnumValue({kOrGroup, "OrGroup"});
    addEnumValue({kRandomChance, "RandomChance"});
    addEnumValue({kPropertyMapMessageReceived, "PropertyMapMessageReceived"});
    addEnumValue({kIntGameStateComparison, "IntGameStateComparison"});
    addEnumValue({kFloatGameStateComparison, "FloatGameStateComparison"});
    addEnumValue({kUnsignedIntGameStateComparison, "UnsignedIntGameStateComparison"});
    addEnumValue({kDynamicBoolComparison, "DynamicBoolComparison"});
    // Float stands before int in the dynamic and Havok rows, but after int in the property and
    // game state rows. Keep the value and text of a row together when copying from one group to
    // another.
    addEnumValue({kDynamicFloatComparison, "DynamicFloatComparison"});
    addEnumValue({kDynamicIntComparison, "DynamicIntComparison"});
    addEnumValue({kDynamicStringComparison, "DynamicStringComparison"});
    addEnumValue({kHavokFloatComparison, "HavokFloatComparison"});
    addEnumValue({kHavokIntComparison, "HavokIntComparison"});
    addEnumValue({kRandomCountDownComparison, "RandomCountDownComparison"});
    addEnumValue({kPerceptionInfoExistenceComparison, "PerceptionInfoExistenceComparison"});
    addEnumValue({kPerceptionInfoDistanceComparison, "PerceptionInfoDistanceComparison"});
    addEnumValue(
        {kPerceptionInfoPlayerProxyDistanceComparison, "PerceptionInfoPlayerProxyDistanceComparison"});
    // Three rows share this stem and differ in their endings: 26 is the plain head distance, 27
    // adds IgnoreY and 28 adds Projected. A search by prefix would find all three, so the full
    // name is needed to tell them apart.
    addEnumValue({kPerceptionInfoHeadDistanceComparison, "PerceptionInfoHeadDistanceComparison"});
    addEnumValue(
        {kPerceptionInfoHeadDistanceIgnoreYComparison, "PerceptionInfoHeadDistanceIgnoreYComparison"});
    addEnumValue(
        {kPerceptionInfoHeadDistanceProjectedComparison, "PerceptionInfoHeadDistanceProjectedComparison"});
    addEnumValue({kPerceptionInfoEngagedComparison, "PerceptionInfoEngagedComparison"});
    addEnumValue({kPerceptionInfoMovementComparison, "PerceptionInfoMovementComparison"});
    addEnumValue({kPerceptionInfoFacingComparison, "PerceptionInfoFacingComparison"});
    addEnumValue({kTopNeedComparison, "TopNeedComparison"});
    addEnumValue({kHighLevelBehaviorComparison, "HighLevelBehaviorComparison"});
    addEnumValue({kPerceptionInfoSpeedComparison, "PerceptionInfoSpeedComparison"});
    addEnumValue({kPerceptionInfoTransformComparison, "PerceptionInfoTransformComparison"});
    addEnumValue({kPerceptionInfoTimeHeldByPlayerComparison, "PerceptionInfoTimeHeldByPlayerComparison"});
    addEnumValue({kPerceptionInfoTimeSinceMouseOverComparison, "PerceptionInfoTimeSinceMouseOverComparison"});
    addEnumValue({kPerceptionInfoTrustComparison, "PerceptionInfoTrustComparison"});
    addEnumValue({kPerceptionInfoRandomNumberComparison, "PerceptionInfoRandomNumberComparison"});
    addEnumValue({kPerceptionInfoLookingAtMeComparison, "PerceptionInfoLookingAtMeComparison"});
    addEnumValue({kPerceptionInfoPeekDirectionComparison, "PerceptionInfoPeekDirectionComparison"});
    addEnumValue({kPerceptionInfoActivationCountComparison, "PerceptionInfoActivationCountComparison"});
    addEnumValue({kPerceptionInfoOrientationComparison, "PerceptionInfoOrientationComparison"});
    // An interaction row in the middle of the perception rows: it has value 44, and the enum
    // places it there too.
    addEnumValue({kInteractionExistenceComparison, "InteractionExistenceComparison"});
    addEnumValue({kPerceptionInfoReachableComparison, "PerceptionInfoReachableComparison"});
    addEnumValue({kPerceptionInfoAttachedComparison, "PerceptionInfoAttachedComparison"});
    addEnumValue({kPerceptionInfoIncomingComparison, "PerceptionInfoIncomingComparison"});
    addEnumValue({kObjectTagComparison, "ObjectTagComparison"});
    addEnumValue({kPerceptionInfoHeartsComparison, "PerceptionInfoHeartsComparison"});
    addEnumValue({kPerceptionInfoLineOfSightComparison, "PerceptionInfoLineOfSightComparison"});
    addEnumValue({kPerceptionInfoInFrontOfMeComparison, "PerceptionInfoInFrontOfMeComparison"});
    addEnumValue({kPerceptionInfoAttachableComparison, "PerceptionInfoAttachableComparison"});
    addEnumValue({kPerceptionInfoObjectValueComparison, "PerceptionInfoObjectValueComparison"});
    addEnumValue({kPerceptionInfoTypeComparison, "PerceptionInfoTypeComparison"});
    // This row and the next three cross two value types with two suffixes: bool property 55, bool
    // object parameter 56, string token property 57 and string token object parameter 58. The
    // names are close enough to swap by mistake, and the compiler would accept a wrong text.
    addEnumValue({kPerceptionInfoBoolPropertyComparison, "PerceptionInfoBoolPropertyComparison"});
    addEnumValue({kPerceptionInfoBoolObjectParamComparison, "PerceptionInfoBoolObjectParamComparison"});
    addEnumValue(
        {kPerceptionInfoStringTokenPropertyComparison, "PerceptionInfoStringTokenPropertyComparison"});
    addEnumValue(
        {kPerceptionInfoStringTokenObjectParamComparison, "PerceptionInfoStringTokenObjectParamComparison"});
    addEnumValue(
        {kPerceptionInfoVerticalHeadDistanceComparison, "PerceptionInfoVerticalHeadDistanceComparison"});
    addEnumValue({kPerceptionInfoVerticalDistanceComparison, "PerceptionInfoVerticalDistanceComparison"});
    addEnumValue({kPerceptionInfoTimeSinceReachableComparison, "PerceptionInfoTimeSinceReachableComparison"});
    addEnumValue({kDefaultCameraComparison, "DefaultCameraComparison"});
    addEnumValue({kNumberOfAnimalsHandFeedingComparison, "NumberOfAnimalsHandFeedingComparison"});
    addEnumValue({kCameraSuitableForMagicMomentComparison, "CameraSuitableForMagicMomentComparison"});
    // The last row has value 65. A comparison added to the enum after it needs a matching row
    // here, or the descriptor will not receive its name.
    addEnumValue({kToolPlaneDistanceComparison, "ToolPlaneDistanceComparison"});
}

template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::getEnumDesc()
{
    // The static keeps the descriptor alive after the function returns, which returning a
    // reference requires. Being const, it is not changed through this name once the constructor
    // has added its rows.
    static ZKUPropertyEnumDescTyped const sDesc("ZKComparisonFactoryTypes::eFactoryTypes");
    return sDesc;
}
