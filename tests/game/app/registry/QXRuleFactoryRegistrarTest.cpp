/*
 * Checks that each kind of rule comparison and action that data can name builds the expected
 * class. The fixture lets the game's two registrars fill a comparison manager and an action
 * manager over fakes that supply nothing. Each test walks a table of names, turns a name into a
 * small description with minimal(), passes it to the manager's create and compares the exact type
 * of the result. The table must be as long as the enumeration of kinds, and no error may be
 * reported along the way.
 */
#include "game/app/registry/QXActionFactoryRegistrar.h"
#include "game/app/registry/QXComparisonFactoryRegistrar.h"
#include "game/app/registry/QXControllerFactoryManager.h"

#include "ai/JVRHandFeedingTracker.h"
#include "ai/JVRNumberOfAnimalsHandFeedingComparison.h"
#include "ai/JVRCollisionMessageAction.h"
#include "ai/JVRSetMovementInfo.h"
#include "ai/JVRSetTouchingReaction.h"
#include "core/message/IZKUMessageFactory.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "entity/controller/ZKEntityWobbleAction.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "game/camera/IZKRCameraMgr.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKActionGroup.h"
#include "logic/rules/ZKAlwaysTrueComparison.h"
#include "logic/rules/ZKAndGroup.h"
#include "logic/rules/ZKCameraSuitableForMagicMomentComparison.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/rules/ZKControllerActionAdapter.h"
#include "logic/rules/ZKDefaultCameraComparison.h"
#include "logic/rules/ZKDynamicComparison.h"
#include "logic/rules/ZKDynamicStringComparison.h"
#include "logic/rules/ZKFloatInterpolationPropertyUpdater.h"
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdater.h"
#include "logic/rules/ZKFloatScalerPropertyUpdater.h"
#include "logic/rules/ZKGameStatePropertyComparison.h"
#include "logic/rules/ZKHavokFloatWaveInterpolator.h"
#include "logic/rules/ZKHavokVariableComparison.h"
#include "logic/rules/ZKHighLevelBehaviorComparison.h"
#include "logic/rules/ZKInteractionExistenceComparison.h"
#include "logic/rules/ZKMessageReceivedComparison.h"
#include "logic/rules/ZKNullAction.h"
#include "logic/rules/ZKObjectTagComparison.h"
#include "logic/rules/ZKOrGroup.h"
#include "logic/rules/ZKPerceptionInfoAttachedComparison.h"
#include "logic/rules/ZKPerceptionInfoBoolFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoBoolParameterComparison.h"
#include "logic/rules/ZKPerceptionInfoFloatFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoInFrontOfMeComparison.h"
#include "logic/rules/ZKPerceptionInfoLineOfSightComparison.h"
#include "logic/rules/ZKPerceptionInfoObjectValueComparison.h"
#include "logic/rules/ZKPerceptionInfoOrientationComparison.h"
#include "logic/rules/ZKPerceptionInfoPeekDirectionComparison.h"
#include "logic/rules/ZKPerceptionInfoScaledDistanceComparison.h"
#include "logic/rules/ZKPerceptionInfoSendPerformanceEventAction.h"
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageAction.h"
#include "logic/rules/ZKPerceptionInfoStringTokenComparison.h"
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparison.h"
#include "logic/rules/ZKPerceptionInfoTypeComparison.h"
#include "logic/rules/ZKPropertyComparison.h"
#include "logic/rules/ZKPropertyMapMessageComparison.h"
#include "logic/rules/ZKRandomChanceComparison.h"
#include "logic/rules/ZKRandomCountdownComparison.h"
#include "logic/rules/ZKSendAttentionEventAction.h"
#include "logic/rules/ZKSendEarnedHeartsMessageAction.h"
#include "logic/rules/ZKSendHavokEventAction.h"
#include "logic/rules/ZKSendMessageAction.h"
#include "logic/rules/ZKSendMessageWithPerceivedEntityAction.h"
#include "logic/rules/ZKSendTargetedMessageAction.h"
#include "logic/rules/ZKSendTargetedMessageFromGameStateAction.h"
#include "logic/rules/ZKSetDynamicFloatAction.h"
#include "logic/rules/ZKSetDynamicValueAction.h"
#include "logic/rules/ZKSetHavokBoolAction.h"
#include "logic/rules/ZKSetHavokFloatAction.h"
#include "logic/rules/ZKSetHavokIntAction.h"
#include "logic/rules/ZKSetPerceptionInfoFlagAction.h"
#include "logic/rules/ZKSetPerceptionInfoHidePointEvalTimeAction.h"
#include "logic/rules/ZKSetPerceptionInfoPeekDirectionAction.h"
#include "logic/rules/ZKSetPerceptionInfoRandomNumberAction.h"
#include "logic/rules/ZKSetPerceptionInfoValueAction.h"
#include "logic/rules/ZKTimeOutComparison.h"
#include "logic/rules/ZKTopNeedComparison.h"
#include "logic/rules/ZKToolPlaneDistanceComparison.h"
#include "logic/rules/ZKTrackedBehaviorAction.h"
#include "logic/rules/ZKTriggerReactionAction.h"
#include "logic/tasks/ZKSendInteractionMessageAction.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyConstant.h"
#include "support/RecordingErrorHandler.h"

#include <memory>
#include <typeinfo>

namespace
{
// Gives a null map for every data source. The factories only have to build their objects here; no
// rule is evaluated, so no source needs content.
class NoDataSources final : public IZKDataSourceContainer
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType) const override { return {}; }
};

// A message factory that keeps no prototypes and creates nothing. Kinds that send or await
// messages must therefore be constructible without a message at hand, as none of the tests
// supplies one.
class NoMessages final : public IZKUMessageFactory
{
public:
    void registerMessagePrototype(unsigned int, ZKUMessage*) override {}
    ZKUMessage* createMessage(unsigned int) const override { return nullptr; }
    ZKUMessage* createMessage(ZKUXMLNode const&) const override { return nullptr; }
    ZKUMessage* createMessage(IZKPropertyMap const&) const override { return nullptr; }
};

// Reports that there is no current camera, so the camera comparisons have to be built without one.
class NoCameras final : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return nullptr; }
};

using DynamicBool = ZKDynamicComparison<bool, ZKBoolComparison>;
using DynamicFloat = ZKDynamicComparison<float, ZKFloatComparison>;
using DynamicInt = ZKDynamicComparison<int, ZKFloatComparison>;

// A kind by its name in data, and the class a minimal description of it builds (none: nothing).
struct RuleFactoryExpected
{
    // The enumeration's spelling of the kind, which minimal() looks up to find its number.
    char const* name;
    // The exact class expected, or null when the kind is known by name but builds nothing.
    std::type_info const* built;
};

// Both registrars fill managers of their own over an animal with perception records, a behaviour
// graph and a variable table; every description is about that animal.
class QXRuleFactoryRegistrarTest : public PerceptionTest
{
protected:
    // Members are initialised before this body runs, so the registrars can be given the
    // controllers, the mesh modifiers and the hand-feeding tracker although those are declared
    // after the two managers.
    QXRuleFactoryRegistrarTest()
    {
        // Both registrars are temporaries that end with their own statement. What they leave in
        // the managers has to work without them, because the tests call create only later.
        QXComparisonFactoryRegistrar(mComparisons, mSources, mBus, mTime, mRegistry, mSettings, mCameras, mErrors,
                                     &mHandFeeding);
        // This registrar takes the error handler by pointer and the other one by reference; it is
        // the same object, so reports from both sides end up in one list.
        QXActionFactoryRegistrar(mActions, mBus, mMessages, mTime, mSources, mControllers, mMeshModifiers,
                                 &mErrors);
    }

    // A description of the kind named, on the animal's Food slot, with every entry a kind
    // requires.
    ZKURefCountedPtr<IZKPropertyMap> minimal(ZKPropertyKey const& typeKey, ZKUPropertyEnumDesc const& kinds,
                                             char const* name) const
    {
        // Each call starts from a new description, so nothing set for one kind carries over to the
        // next.
        ZKURefCountedPtr<IZKPropertyMap> description = about(ePerceptionInfo_Food);
        ZKUPropertyEnumDesc::EnumValue const* const kind = kinds.findEntryFromEnumName(name);
        // This check cannot be fatal, because a fatal Google Test assertion needs a function that
        // returns void. The function goes on after a failure, which is why the next line tests
        // kind again.
        EXPECT_NE(kind, nullptr) << name;
        // The description carries the kind as its number and not as its name. With an unknown
        // name, -1 is stored instead of reading through a null pointer.
        description->setProperty(typeKey, kind != nullptr ? kind->value : -1, kAllocBucketGeneral);
        // The three entries name the properties that a kind works on. They are set for all kinds
        // alike, so the tables need no special cases; a kind that has no use for an entry is given
        // it all the same.
        for (ZKPropertyKey const& key : {kPropertyKeyToken, kLeftHandSideKeyToken, kRightHandSideKeyToken})
        {
            // The value is itself a property key, made from the text "Hearts", and not a number or
            // a plain string.
            description->setProperty(key, ZKPropertyKey(ZKStringToken("Hearts")), kAllocBucketGeneral);
        }
        // The interaction entries are likewise put into every description, so one helper serves
        // both comparisons and actions.
        description->setProperty(kEntityInteractionMessageTypeToken, ZKInteractionMessageType::kBegin,
                                 kAllocBucketGeneral);
        description->setProperty(kEntityInteractionTypeToken, ZKEntityInteractionType::kUse, kAllocBucketGeneral);
        return description;
    }

    // Both registrars report here, and the tests expect the list to be empty at the end.
    RecordingErrorHandler mErrors;
    // The sources, messages, registry, settings and cameras are declared before the two managers,
    // so they are destroyed after them and outlive the factories stored there.
    NoDataSources mSources;
    NoMessages mMessages;
    ZKEntityDataSourceRegistry mRegistry;
    FakeSettingManager mSettings;
    NoCameras mCameras;
    ZKComparisonFactoryManager mComparisons;
    ZKActionFactoryManager mActions;
    QXControllerFactoryManager mControllers;
    // The bus and the clock come from the base fixture, which is complete before these
    // initialisers run.
    ZKEntityMeshTransformModifier mMeshModifiers{mBus, mTime};
    JVRHandFeedingTracker mHandFeeding{mBus};
};
} // namespace

// The # operator turns the name into the text looked up in the enumeration, and typeid yields an
// object that lives as long as the program, so its address can be kept. The type is a single macro
// argument: a template with a comma, such as ZKDynamicComparison<bool, ZKBoolComparison>, would be
// split in two, and so DynamicBool and its neighbours are aliases.
#define KIND(name, type)                                                                                     \
    {                                                                                                        \
#name, &typeid(type)                                                                                 \
    }
// Marks a name that exists in the enumeration but for which the manager must return null.
#define NONE(name)                                                                                           \
    {                                                                                                        \
#name, nullptr                                                                                       \
    }

// Covers the comparisons. A row fails if its name is unknown, if nothing is built where a class is
// expected, or if another class is built.
TEST_F(QXRuleFactoryRegistrarTest, EveryComparisonNameBuildsItsTestOrNothing)
{
    // Kinds that share a template differ only in its argument: IntPropertyComparison and
    // FloatPropertyComparison are two instantiations of ZKPropertyComparison with different
    // type_info, so a mix-up between them is caught. DynamicInt compares an int value by way of
    // ZKFloatComparison. PerceptionInfoMovementComparison and PerceptionInfoFacingComparison are
    // the two names that build nothing.
    RuleFactoryExpected const cases[] = {
        KIND(BoolPropertyComparison, ZKPropertyComparison<bool>),
        KIND(IntPropertyComparison, ZKPropertyComparison<int>),
        KIND(FloatPropertyComparison, ZKPropertyComparison<float>),
        KIND(UnsignedIntPropertyComparison, ZKPropertyComparison<unsigned int>),
        KIND(StringPropertyComparison, ZKPropertyComparison<ZKString>),
        KIND(StringTokenPropertyComparison, ZKPropertyComparison<ZKStringToken>),
        KIND(AlwaysTrueComparison, ZKAlwaysTrueComparison),
        KIND(MessageReceived, ZKMessageReceivedComparison),
        KIND(TimeOut, ZKTimeOutComparison),
        KIND(AndGroup, ZKAndGroup),
        KIND(OrGroup, ZKOrGroup),
        KIND(RandomChance, ZKRandomChanceComparison),
        KIND(PropertyMapMessageReceived, ZKPropertyMapMessageComparison),
        KIND(IntGameStateComparison, ZKGameStatePropertyComparison<int>),
        KIND(FloatGameStateComparison, ZKGameStatePropertyComparison<float>),
        KIND(UnsignedIntGameStateComparison, ZKGameStatePropertyComparison<unsigned int>),
        KIND(DynamicBoolComparison, DynamicBool),
        KIND(DynamicFloatComparison, DynamicFloat),
        KIND(DynamicIntComparison, DynamicInt),
        KIND(DynamicStringComparison, ZKDynamicStringComparison),
        KIND(HavokFloatComparison, ZKHavokVariableComparison<float>),
        KIND(HavokIntComparison, ZKHavokVariableComparison<int>),
        KIND(RandomCountDownComparison, ZKRandomCountdownComparison),
        KIND(PerceptionInfoExistenceComparison, ZKPerceptionInfoExistenceComparison),
        KIND(PerceptionInfoDistanceComparison, ZKPerceptionInfoDistanceComparison),
        KIND(PerceptionInfoPlayerProxyDistanceComparison, ZKPerceptionInfoPlayerProxyDistanceComparison),
        KIND(PerceptionInfoHeadDistanceComparison, ZKPerceptionInfoHeadDistanceComparison),
        KIND(PerceptionInfoHeadDistanceIgnoreYComparison, ZKPerceptionInfoHeadDistanceIgnoreYComparison),
        KIND(PerceptionInfoHeadDistanceProjectedComparison, ZKPerceptionInfoHeadDistanceProjectedComparison),
        KIND(PerceptionInfoEngagedComparison, ZKPerceptionInfoEngagedComparison),
        NONE(PerceptionInfoMovementComparison),
        NONE(PerceptionInfoFacingComparison),
        KIND(TopNeedComparison, ZKTopNeedComparison),
        KIND(HighLevelBehaviorComparison, ZKHighLevelBehaviorComparison),
        KIND(PerceptionInfoSpeedComparison, ZKPerceptionInfoSpeedComparison),
        KIND(PerceptionInfoTransformComparison, ZKPerceptionInfoTransformComparison),
        KIND(PerceptionInfoTimeHeldByPlayerComparison, ZKPerceptionInfoTimeHeldByPlayerComparison),
        KIND(PerceptionInfoTimeSinceMouseOverComparison, ZKPerceptionInfoTimeSinceMouseOverComparison),
        KIND(PerceptionInfoTrustComparison, ZKPerceptionInfoTrustComparison),
        KIND(PerceptionInfoRandomNumberComparison, ZKPerceptionInfoRandomNumberComparison),
        KIND(PerceptionInfoLookingAtMeComparison, ZKPerceptionInfoLookingAtMeComparison),
        KIND(PerceptionInfoPeekDirectionComparison, ZKPerceptionInfoPeekDirectionComparison),
        KIND(PerceptionInfoActivationCountComparison, ZKPerceptionInfoActivationCountComparison),
        KIND(PerceptionInfoOrientationComparison, ZKPerceptionInfoOrientationComparison),
        KIND(InteractionExistenceComparison, ZKInteractionExistenceComparison),
        KIND(PerceptionInfoReachableComparison, ZKPerceptionInfoReachableComparison),
        KIND(PerceptionInfoAttachedComparison, ZKPerceptionInfoAttachedComparison),
        KIND(PerceptionInfoIncomingComparison, ZKPerceptionInfoIncomingComparison),
        KIND(ObjectTagComparison, ZKObjectTagComparison),
        KIND(PerceptionInfoHeartsComparison, ZKPerceptionInfoHeartsComparison),
        KIND(PerceptionInfoLineOfSightComparison, ZKPerceptionInfoLineOfSightComparison),
        KIND(PerceptionInfoInFrontOfMeComparison, ZKPerceptionInfoInFrontOfMeComparison),
        KIND(PerceptionInfoAttachableComparison, ZKPerceptionInfoAttachableComparison),
        KIND(PerceptionInfoObjectValueComparison, ZKPerceptionInfoObjectValueComparison),
        KIND(PerceptionInfoTypeComparison, ZKPerceptionInfoTypeComparison),
        KIND(PerceptionInfoBoolPropertyComparison, ZKPerceptionInfoBoolPropertyComparison),
        KIND(PerceptionInfoBoolObjectParamComparison, ZKPerceptionInfoBoolObjectParamComparison),
        KIND(PerceptionInfoStringTokenPropertyComparison, ZKPerceptionInfoStringTokenPropertyComparison),
        KIND(PerceptionInfoStringTokenObjectParamComparison,
             ZKPerceptionInfoStringTokenObjectParamComparison),
        KIND(PerceptionInfoVerticalHeadDistanceComparison, ZKPerceptionInfoVerticalHeadDistanceComparison),
        KIND(PerceptionInfoVerticalDistanceComparison, ZKPerceptionInfoVerticalDistanceComparison),
        KIND(PerceptionInfoTimeSinceReachableComparison, ZKPerceptionInfoTimeSinceReachableComparison),
        KIND(DefaultCameraComparison, ZKDefaultCameraComparison),
        KIND(NumberOfAnimalsHandFeedingComparison, JVRNumberOfAnimalsHandFeedingComparison),
        KIND(CameraSuitableForMagicMomentComparison, ZKCameraSuitableForMagicMomentComparison),
        KIND(ToolPlaneDistanceComparison, ZKToolPlaneDistanceComparison),
    };
    // This description serves twice: its size is checked against the table, and minimal() uses it
    // to turn names into numbers.
    ZKUPropertyEnumDesc const& kinds =
        ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::getEnumDesc();
    // A kind added to the enumeration without a row here stops the test before the loop.
    ASSERT_EQ(std::size(cases), kinds.getNumEnumValues()) << "every name is in the table";
    for (RuleFactoryExpected const& expected : cases)
    {
        // The caller owns what create returns, and each object is deleted before the next one is
        // built.
        std::unique_ptr<IZKComparison> const built(
            mComparisons.create(minimal(kComparisonTypeToken, kinds, expected.name)));
        // These rows end here, as there is no object whose type could be read.
        if (expected.built == nullptr)
        {
            EXPECT_EQ(built, nullptr) << expected.name;
            continue;
        }
        // A fatal check, because the next line dereferences the pointer. It ends the whole test,
        // so the rows after a missing kind are not tried.
        ASSERT_NE(built, nullptr) << expected.name;
        // Applied to a polymorphic object, typeid gives its dynamic type. The match is exact: a
        // class derived from the expected one would fail, which a dynamic_cast would let through.
        EXPECT_EQ(typeid(*built), *expected.built) << expected.name;
    }
    // This also covers the rows marked NONE, so a kind that builds nothing must do so without a
    // report.
    EXPECT_TRUE(mErrors.reports.empty());
}

// Does for the actions what the test above does for the comparisons, with the other manager and
// its own enumeration.
TEST_F(QXRuleFactoryRegistrarTest, EveryActionNameBuildsItsActionOrNothing)
{
    // AddCollisionMessage and RemoveCollisionMessage both build JVRCollisionMessageAction, so the
    // type check cannot tell those two apart. Elsewhere the class names may differ from the names
    // in data: SendPerformanceEvent builds ZKPerceptionInfoSendPerformanceEventAction.
    RuleFactoryExpected const cases[] = {
        KIND(NullAction, ZKNullAction),
        KIND(SetDynamicBool, ZKSetDynamicBoolAction),
        KIND(SetDynamicFloat, ZKSetDynamicFloatAction),
        KIND(SetDynamicString, ZKSetDynamicStringAction),
        KIND(SetHavokFloat, ZKSetHavokFloatAction),
        KIND(SetHavokInt, ZKSetHavokIntAction),
        KIND(SetHavokBool, ZKSetHavokBoolAction),
        KIND(SetPerceptionInfoTimeSinceMouseOver, ZKSetPerceptionInfoTimeSinceMouseOverAction),
        KIND(SendHavokEvent, ZKSendHavokEventAction),
        KIND(SendMessage, ZKSendMessageAction),
        KIND(SendInteractionMessage, ZKSendInteractionMessageAction),
        KIND(SendTargetedMessage, ZKSendTargetedMessageAction),
        KIND(SendAttentionEvent, ZKSendAttentionEventAction),
        KIND(SetPerceptionInfoIncomingObject, ZKSetPerceptionInfoIncomingObjectAction),
        KIND(SetPerceptionInfoEngaged, ZKSetPerceptionInfoEngagedAction),
        KIND(SetPerceptionInfoRandomNumber, ZKSetPerceptionInfoRandomNumberAction),
        KIND(SetPerceptionInfoPeekDirectionAction, ZKSetPerceptionInfoPeekDirectionAction),
        KIND(SetPerceptionInfoActivationCount, ZKSetPerceptionInfoActivationCountAction),
        KIND(SetPerceptionInfoHidePointEvalTimeAction, ZKSetPerceptionInfoHidePointEvalTimeAction),
        KIND(SetMovementInfo, JVRSetMovementInfo),
        KIND(SetTouchingReaction, JVRSetTouchingReaction),
        KIND(AddCollisionMessage, JVRCollisionMessageAction),
        KIND(RemoveCollisionMessage, JVRCollisionMessageAction),
        KIND(HavokFloatWaveInterpolator, ZKHavokFloatWaveInterpolator),
        KIND(FloatInterpolationPropertyUpdater, ZKFloatInterpolationPropertyUpdater),
        KIND(FloatScalerPropertyUpdater, ZKFloatScalerPropertyUpdater),
        KIND(FloatRangedInterpolationPropertyUpdater, ZKFloatRangedInterpolationPropertyUpdater),
        KIND(TriggerReactionAction, ZKTriggerReactionAction),
        KIND(SendEarnedHeartsMessage, ZKSendEarnedHeartsMessageAction),
        KIND(SendPerformanceEvent, ZKPerceptionInfoSendPerformanceEventAction),
        KIND(SendMessageWithPerceivedEntity, ZKSendMessageWithPerceivedEntityAction),
        KIND(ActionGroup, ZKActionGroup),
        KIND(SendTargetedMessageFromGameState, ZKSendTargetedMessageFromGameStateAction),
        KIND(EntityWobble, ZKEntityWobbleAction),
        KIND(PerceptionInfoSendTargetedMessage, ZKPerceptionInfoSendTargetedMessageAction),
        KIND(TrackedBehavior, ZKTrackedBehaviorAction),
        KIND(ControllerActionAdapter, ZKControllerActionAdapter),
    };
    // The property updaters update a float of the table ("zero" unless named).
    mTable->setProperty(ZKPropertyConstant::kZeroPropertyKey, 0.0f, kAllocBucketGeneral);
    // The zero property is set before the loop because the updaters are created inside it, and
    // their descriptions here do not name another property to update.
    ZKUPropertyEnumDesc const& kinds = ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::getEnumDesc();
    // As with the comparisons, the lengths must agree, so that a new action kind cannot be added
    // without a row.
    ASSERT_EQ(std::size(cases), kinds.getNumEnumValues()) << "every name is in the table";
    for (RuleFactoryExpected const& expected : cases)
    {
        // The type key differs from the comparison test's: the kind's number goes under
        // kActionTypeToken, while the rest of the description is the same.
        std::unique_ptr<IZKAction> const built(
            mActions.create(minimal(kActionTypeToken, kinds, expected.name)));
        // No action row is marked NONE at present. The branch keeps the loop ready for one and in
        // step with the comparison test.
        if (expected.built == nullptr)
        {
            EXPECT_EQ(built, nullptr) << expected.name;
            continue;
        }
        ASSERT_NE(built, nullptr) << expected.name;
        // The exact type matters here as well, since SetDynamicBool, SetDynamicFloat and
        // SetDynamicString must each lead to an action of their own.
        EXPECT_EQ(typeid(*built), *expected.built) << expected.name;
    }
    // Checked once after the loop, so a report made while building any of the actions fails the
    // test even if the right class came out.
    EXPECT_TRUE(mErrors.reports.empty());
}
