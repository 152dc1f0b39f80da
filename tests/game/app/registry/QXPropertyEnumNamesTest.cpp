/*
 * Checks the name tables through which enumerations are read from and written to data files. A
 * table of expected rows pins the name, entry count, first entry and last entry of the enum
 * descriptions, and one test walks it while also looking up each entry by name and by value.
 * Further tests pin entries in the middle of some lists, the fallbacks for unknown names with the
 * reports they cause, and the names given for values when saving. Entry order matters throughout,
 * because the expected fallback depends on which entry is listed first or last and not on the
 * numeric values. The tests share only constant tables, so they can run in any order.
 */
#include "property/keys/ZKUPropertyEnumNames.h"
#include "support/RecordingErrorHandler.h"

#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "game/app/registry/JVRBehaviorComponentTypes.h"
#include "game/app/registry/QXGUIStateIDs.h"
#include "game/app/registry/QXSettingMode.h"
#include "game/app/registry/eQXThrowResponseType.h"
#include "game/app/registry/eSettingType.h"
#include "property/keys/AttachmentType.h"
#include "property/keys/ZKActionFactoryTypes.h"
#include "property/keys/ZKAnimalVocalTraitValues.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKBlendModulatorTypes.h"
#include "property/keys/ZKBlendSpaceIDTypes.h"
#include "property/keys/ZKBodyRegionEnum.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKComparisonFactoryTypes.h"
#include "property/keys/ZKControllerFactoryTypes.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKHeadlookTargetTypes.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "property/keys/ZKMovementModeTypes.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ZKTouchRegionReactionType.h"
#include "property/keys/eGameStateOperatorType.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/ePerformanceTypes.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/keys/eZKDirection.h"
#include "property/keys/eZKEntityFacing.h"
#include "property/keys/eZKMovementSpeed.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/keys/eZKSurfaceType.h"
#include "resource/eArithmeticTestType.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// An expected value and name pair, compared field by field with a description's entry in
// expectEntry.
struct Entry
{
    // The enumerator's number, which can be negative and need not equal the entry's index:
    // NoChange is -1 at index 0.
    int value;
    char const* name;
};

// One row of expectations for a single enum description. When an enumeration gains or loses an
// entry, update count, and also first or last if the change is at either end of the list.
struct DescriptionCase
{
    // Serves only as the trace label that tells which row failed; no assertion compares it with
    // the description. The numbers in the table have gaps, so they can't be used as indexes into
    // it.
    int propertyType;
    // Points at the object getEnumDesc() returns by reference. The row doesn't own it, and it has
    // to stay alive for as long as the tests run.
    ZKUPropertyEnumDesc const* desc;
    char const* name;
    // Number of entries, not the highest value plus one. AttachmentType has 5 entries yet its last
    // value is 5, because the value 2 has no entry; ZKBooleanEnum has 3 entries running from -1 to
    // 1.
    unsigned int count;
    // The entry at index 0. In the unknown-name cases further down, this is also the one whose
    // value a failed binary lookup gives.
    Entry first;
    Entry last; // what an unknown name loads from XML
};

// Every enumeration that data files write by name, by property type.
DescriptionCase const kDescriptions[] = {
    {40002,
     &ZKUPropertyTraits<JVRBehaviorComponentTypes::eComponentTypes>::getEnumDesc(),
     "JVRBehaviorComponentTypes::eComponentTypes",
     2,
     {0, "TestToAction"},
     {1, "BehaviorController"}},
    {40003,
     &ZKUPropertyTraits<AttachmentType>::getEnumDesc(),
     "AttachmentType",
     5,
     {0, "None"},
     {5, "ExistenceStateChangeResponse"}},
    {40004,
     &ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc(),
     "eArithmeticTestType",
     6,
     {0, "LessThan"},
     {5, "NotEqual"}},
    {40005,
     &ZKUPropertyTraits<eControllerType>::getEnumDesc(),
     "eControllerType",
     6,
     {0, "NoController"},
     {6, "FixedPhysicsConstraint"}},
    {40006,
     &ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc(),
     "ZKControllerFactoryTypes::eControllerFactoryTypes",
     55,
     {0, "Unknown"},
     {54, "WaterWakeEffectController"}},
    {40007, &ZKUPropertyTraits<eMotionType>::getEnumDesc(), "eMotionType", 4, {0, "None"}, {3, "Keyframed"}},
    {40008,
     &ZKUPropertyTraits<eZKCollisionLayer>::getEnumDesc(),
     "eZKCollisionLayer",
     32,
     {0, "NoInteractions"},
     {31, "TerrainAndAll"}},
    {40009,
     &ZKUPropertyTraits<ZKBlendModulatorTypes::eBlendModulators>::getEnumDesc(),
     "ZKBlendModulatorTypes::eBlendModulators",
     5,
     {0, "default"},
     {4, "AmbientTrackingModulator"}},
    {40010,
     &ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc(),
     "ZKBooleanEnum::eBooleanEnum",
     3,
     {-1, "NoChange"},
     {1, "True"}},
    {40011,
     &ZKUPropertyTraits<ZKHeadlookTargetTypes::eHeadlookTargets>::getEnumDesc(),
     "ZKHeadlookTargetTypes::eHeadlookTargets",
     9,
     {0, "NoTarget"},
     {8, "PlayerProxy"}},
    {40012,
     &ZKUPropertyTraits<ZKEntityInteractionType::eInteractionType>::getEnumDesc(),
     "ZKEntityInteractionType::eInteractionType",
     7,
     {0, "Eat"},
     {6, "None"}},
    {40013,
     &ZKUPropertyTraits<ZKInteractionMessageType::eInteractionMessageType>::getEnumDesc(),
     "ZKInteractionMessageType::eInteractionMessageType",
     3,
     {0, "Begin"},
     {1, "Interrupt"}},
    {40014,
     &ZKUPropertyTraits<ZKTouchRegionReactionType::eRegionReactionType>::getEnumDesc(),
     "ZKTouchRegionReactionType::eRegionReactionType",
     5,
     {0, "NoReaction"},
     {4, "NoChange"}},
    {40015,
     &ZKUPropertyTraits<ZKBlendSpaceIDTypes::eBlendSpaces>::getEnumDesc(),
     "ZKBlendSpaceIDTypes::eBlendSpaces",
     20,
     {0, "NoTarget"},
     {19, "PivotDirection"}},
    {40016,
     &ZKUPropertyTraits<ZKMovementModeTypes::eMovementModes>::getEnumDesc(),
     "ZKMovementModeTypes::eMovementModes",
     9,
     {0, "NoMovementMode"},
     {8, "MoveToTarget"}},
    {40017,
     &ZKUPropertyTraits<ZKComparisonFactoryTypes::eFactoryTypes>::getEnumDesc(),
     "ZKComparisonFactoryTypes::eFactoryTypes",
     66,
     {0, "BoolPropertyComparison"},
     {65, "ToolPlaneDistanceComparison"}},
    {40018,
     &ZKUPropertyTraits<ZKActionFactoryTypes::eFactoryTypes>::getEnumDesc(),
     "ZKActionFactoryTypes::eFactoryTypes",
     37,
     {0, "NullAction"},
     {36, "ControllerActionAdapter"}},
    {40019,
     &ZKUPropertyTraits<eZKMovementSpeed>::getEnumDesc(),
     "eZKMovementSpeed",
     4,
     {0, "eZKMovementSpeed_Stopped"},
     {3, "eZKMovementSpeed_Fast"}},
    {40020,
     &ZKUPropertyTraits<eZKEntityFacing>::getEnumDesc(),
     "eZKEntityFacing",
     4,
     {0, "eZKEntityFacing_None"},
     {3, "eZKEntityFacing_Back"}},
    {40021,
     &ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc(),
     "ePerceptionInfoTypes",
     31,
     {0, "ePerceptionInfo_IncomingObject"},
     {31, "ePerceptionInfo_None"}},
    {40022,
     &ZKUPropertyTraits<ZKHighLevelBehaviors::eHighLevelBehaviors>::getEnumDesc(),
     "ZKHighLevelBehaviors::eHighLevelBehaviors",
     9,
     {0, "eNullBehavior"},
     {8, "eAnimalToAnimal"}},
    {40023,
     &ZKUPropertyTraits<ZKNeedTypeEnum::eNeedTypeEnum>::getEnumDesc(),
     "ZKNeedTypeEnum::eNeedTypeEnum",
     4,
     {0, "None"},
     {3, "Rest"}},
    {40024,
     &ZKUPropertyTraits<ZKBodyRegionEnum::eBodyRegion>::getEnumDesc(),
     "ZKBodyRegionEnum::eBodyRegion",
     6,
     {0, "BodyRegion_None"},
     {5, "BodyRegion_Tail"}},
    {40025,
     &ZKUPropertyTraits<eZKSurfaceType>::getEnumDesc(),
     "eZKSurfaceType",
     10,
     {0, "Invalid"},
     {9, "Cave"}},
    {40026,
     &ZKUPropertyTraits<eZKSoundSurfaceType>::getEnumDesc(),
     "eZKSoundSurfaceType",
     109,
     {0, "Silent"},
     {108, "Rattle"}},
    {40028, &ZKUPropertyTraits<eSettingType>::getEnumDesc(), "eSettingType", 2, {0, "Unset"}, {1, "Exhibit"}},
    {40029,
     &ZKUPropertyTraits<ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues>::getEnumDesc(),
     "ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues",
     3,
     {0, "VoiceLow"},
     {2, "VoiceHigh"}},
    {40030,
     &ZKUPropertyTraits<QXSettingMode>::getEnumDesc(),
     "QXSettingMode",
     2,
     {0, "Unspecified"},
     {1, "Zookeeper"}},
    {40031,
     &ZKUPropertyTraits<ZKAttentionEventTypes::eAttentionEvents>::getEnumDesc(),
     "ZKAttentionEventTypes::eAttentionEvents",
     55,
     {0, "NullEvent"},
     {54, "PlayerTouchingMeWithTool"}},
    {40032, &ZKUPropertyTraits<eZKDirection>::getEnumDesc(), "eZKDirection", 5, {0, "None"}, {4, "Left"}},
    {40035,
     &ZKUPropertyTraits<ZKUResourceType>::getEnumDesc(),
     "ZKUResourceType",
     21,
     {0, "raw"},
     {21, "PMap"}},
    {40036,
     &ZKUPropertyTraits<eQXThrowResponseType>::getEnumDesc(),
     "eQXThrowResponseType",
     1,
     {0, "ReleaseAttachments"},
     {0, "ReleaseAttachments"}},
    {40037,
     &ZKUPropertyTraits<eGameStateOperatorType>::getEnumDesc(),
     "eGameStateOperatorType",
     7,
     {0, "None"},
     {6, "IdentifierMessage"}},
    {40038,
     &ZKUPropertyTraits<eOperatorComponentType>::getEnumDesc(),
     "eOperatorComponentType",
     24,
     {0, "None"},
     {23, "Sequence"}},
    {40039,
     &ZKUPropertyTraits<ZKDataSourceType>::getEnumDesc(),
     "ZKDataSourceType",
     13,
     {0, "Global"},
     {12, "CurrentAnimal"}},
    {40040,
     &ZKUPropertyTraits<ePerformanceTypes>::getEnumDesc(),
     "ePerformanceTypes",
     7,
     {0, "stageFront"},
     {6, "none"}},
    {40041,
     &ZKUPropertyTraits<ZKImpulseGeneratorTypes::eImpulseGenerator>::getEnumDesc(),
     "ZKImpulseGeneratorTypes::eImpulseGenerator",
     3,
     {0, "Towards"},
     {2, "Random"}},
    {40042,
     &ZKUPropertyTraits<QXGUIStateIDs::QXGUIStateIDTypesEnum>::getEnumDesc(),
     "QXGUIStateIDs::QXGUIStateIDTypesEnum",
     38,
     {0, "NullState"},
     {37, "HintToTutorialBaby"}},
};

// Compares the entry at a list position with the expected pair. It must return void because
// ASSERT_LT leaves the function with a plain return, and that return ends only this helper: the
// calling test carries on with its next check.
void expectEntry(ZKUPropertyEnumDesc const& desc, unsigned int index, Entry const& expected)
{
    // Guards the getEnumValue calls below against an index past the end. It also covers a row with
    // a count of 0, where count - 1 wraps to the largest unsigned value and fails here.
    ASSERT_LT(index, desc.getNumEnumValues());
    // The name is added to the message because two differing integers alone wouldn't tell which
    // entry is wrong, and not every caller sets a trace.
    EXPECT_EQ(desc.getEnumValue(index).value, expected.value) << expected.name;
    EXPECT_STREQ(desc.getEnumValue(index).name, expected.name);
}

// Checks every row of the table, then looks up every entry the description really holds, so
// entries between first and last are covered for uniqueness though their names aren't listed here.
TEST(ZKUPropertyEnumNamesTest, EveryDescriptionHasItsEntriesInDescriptionOrder)
{
    // Catches a row dropped or added by accident. Adding an enumeration to the table means raising
    // this number too.
    ASSERT_EQ(std::size(kDescriptions), 38u);
    for (DescriptionCase const& c : kDescriptions)
    {
        // Labels each failure in this pass with the property type, including those raised inside
        // expectEntry.
        SCOPED_TRACE(c.propertyType);
        // Compares the text, not the pointers. The expected name includes the enclosing scope
        // where there is one, as in ZKBooleanEnum::eBooleanEnum.
        EXPECT_STREQ(c.desc->getName().getStr().c_str(), c.name);
        // A mismatch doesn't stop the pass. The loop below is bounded by the description's own
        // count, so it stays in range even when this check fails.
        EXPECT_EQ(c.desc->getNumEnumValues(), c.count);
        expectEntry(*c.desc, 0, c.first);
        // The last entry is found by position. For ZKInteractionMessageType that is index 2, which
        // holds Interrupt with value 1, although End has the larger value 2. With a single entry,
        // as in eQXThrowResponseType, this is index 0 again.
        expectEntry(*c.desc, c.count - 1, c.last);
        // Names and values are unique within a description.
        for (unsigned int i = 0; i < c.desc->getNumEnumValues(); ++i)
        {
            // Bound by reference so that the address taken below is that of the description's own
            // entry.
            ZKUPropertyEnumDesc::EnumValue const& entry = c.desc->getEnumValue(i);
            // Comparing addresses is what proves uniqueness. If two entries shared a name, the
            // lookup could return only one of them, and the pass for the other would fail.
            // Comparing names alone would miss this.
            EXPECT_EQ(c.desc->findEntryFromEnumName(entry.name), &entry) << entry.name;
            // The same address check for values: two entries with one value would make saving
            // ambiguous, since only one name could be written for it.
            EXPECT_EQ(c.desc->findEntryFromEnumValue(entry.value), &entry) << entry.name;
        }
    }
}

// Pins positions inside the lists, mostly where index and value differ. Sorting a description by
// value would keep its count and names but move these entries: Dirt has value 11 at index 2, while
// value 10 sits at index 15.
TEST(ZKUPropertyEnumNamesTest, DescriptionsOutOfValueOrderKeepTheirListedOrder)
{
    struct Case
    {
        // A reference member, so each row must name a description; the row doesn't copy it.
        ZKUPropertyEnumDesc const& desc;
        // Position in the list. For ZKUResourceType, index 14 holds value 15, because no entry has
        // the value 14.
        unsigned int index;
        Entry entry;
    } const cases[] = {
        {ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc(),
         2,
         {11, "Dirt"}},
        {ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc(),
         15,
         {10, "BehaviorControllerComponentModeSensitiveHeadlook"}},
        {ZKUPropertyTraits<ZKInteractionMessageType::eInteractionMessageType>::getEnumDesc(), 1, {2, "End"}},
        {ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc(), 1, {3, "ePerceptionInfo_Food"}},
        {ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc(), 28, {4, "ePerceptionInfo_PlayerTarget"}},
        {ZKUPropertyTraits<ZKAttentionEventTypes::eAttentionEvents>::getEnumDesc(),
         26,
         {27, "PlayerHypnotizingMeEvent"}},
        {ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc(), 0, {-1, "NoChange"}},
        {ZKUPropertyTraits<eZKSoundSurfaceType>::getEnumDesc(), 82, {82, "BirthdayPresent_Penguin"}},
        {ZKUPropertyTraits<ZKUResourceType>::getEnumDesc(), 14, {15, "texture"}},
        {ZKUPropertyTraits<QXGUIStateIDs::QXGUIStateIDTypesEnum>::getEnumDesc(), 16, {16, "ExhibitHubAdult"}},
    };
    for (Case const& c : cases)
    {
        expectEntry(c.desc, c.index, c.entry);
    }
}

// Runs each name through both the XML and the binary lookup. A known name gives the same value in
// both and no report. An unknown one gives the last listed entry's value from XML and the first
// listed entry's value from binary, with one report each.
TEST(ZKUPropertyEnumNamesTest, UnknownNamesTakeTheFallbackAndAreReported)
{
    // Its first entry is -1, which shows that the binary fallback is the first entry's value and
    // not a constant 0.
    ZKUPropertyEnumDesc const& booleans = ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc();
    ZKUPropertyEnumDesc const& sources = ZKUPropertyTraits<ZKDataSourceType>::getEnumDesc();
    // Listed as Begin 0, End 2, Interrupt 1, so this one tells the last listed entry apart from
    // the largest value.
    ZKUPropertyEnumDesc const& phases =
        ZKUPropertyTraits<ZKInteractionMessageType::eInteractionMessageType>::getEnumDesc();
    ZKUPropertyEnumDesc const& controllers =
        ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc();
    struct Case
    {
        ZKUPropertyEnumDesc const& desc;
        char const* name;
        // Expected from XML. For "true" this is 1, the same as for "True", so only the report
        // shows that the name wasn't matched.
        int xmlValue;
        // Expected from binary. For "family" it is 0, the first entry Global, where XML gives 12,
        // the last entry CurrentAnimal.
        int binaryValue;
        // Applies to both lookups alike: true means exactly one report from each, false means
        // none.
        bool reported;
    } const cases[] = {
        {booleans, "NoChange", -1, -1, false},
        {booleans, "True", 1, 1, false},
        {booleans, "true", 1, -1, true}, // names are case-sensitive
        {sources, "Family", 1, 1, false},
        {sources, "family", 12, 0, true},
        {sources, "", 12, 0, true},    // a missing "val"
        {phases, "Pause", 1, 0, true}, // the last entry listed, not the largest value
        {controllers, "Dirt", 11, 11, false},
        {controllers, "Mud", 54, 0, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each lookup, so the expected size is 0 or 1 and reports from earlier
        // rows or from the other format don't add up.
        RecordingErrorHandler xmlErrors;
        EXPECT_EQ(ZKUPropertyEnumNames::valueFromXMLName(c.desc, c.name, xmlErrors), c.xmlValue);
        EXPECT_EQ(xmlErrors.reports.size(), c.reported ? 1u : 0u);
        RecordingErrorHandler binaryErrors;
        EXPECT_EQ(ZKUPropertyEnumNames::valueFromBinaryName(c.desc, c.name, binaryErrors), c.binaryValue);
        EXPECT_EQ(binaryErrors.reports.size(), c.reported ? 1u : 0u);
    }

    // The loop only counts reports; this part pins the wording. Comparing the whole vector also
    // requires that there is exactly one. The message quotes the name as it was read, the
    // enumeration and the entry used instead.
    RecordingErrorHandler errors;
    ZKUPropertyEnumNames::valueFromXMLName(sources, "family", errors);
    EXPECT_EQ(
        errors.reports,
        std::vector<std::string>{
            "Unknown name \"family\" for enumeration \"ZKDataSourceType\"; read as \"CurrentAnimal\"."});
}

// Covers the saving direction, from value to name. A value without an entry must give an empty
// string and not a null pointer, since EXPECT_STREQ treats the two as different.
TEST(ZKUPropertyEnumNamesTest, ValuesSaveAsTheFirstEntryWithThemOrAsNoName)
{
    // A negative value is looked up like any other, so -1 must find its entry and not be taken for
    // "no value".
    EXPECT_STREQ(ZKUPropertyEnumNames::nameFromValue(
                     ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc(), -1),
                 "NoChange");
    EXPECT_STREQ(ZKUPropertyEnumNames::nameFromValue(ZKUPropertyTraits<QXSettingMode>::getEnumDesc(), 1),
                 "Zookeeper");
    // Values without an entry.
    EXPECT_STREQ(ZKUPropertyEnumNames::nameFromValue(ZKUPropertyTraits<AttachmentType>::getEnumDesc(), 2),
                 "");
    // The value 2 lies between the first value 0 and the last value 6 but has no entry, so being
    // within the range isn't enough to have a name.
    EXPECT_STREQ(ZKUPropertyEnumNames::nameFromValue(ZKUPropertyTraits<eControllerType>::getEnumDesc(), 2),
                 "");
    // Here 30 is a valid index, holding the last entry with value 31, but it isn't a value in the
    // list. A lookup that used the value as an index would wrongly return ePerceptionInfo_None.
    EXPECT_STREQ(
        ZKUPropertyEnumNames::nameFromValue(ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc(), 30), "");
    // Likewise, index 14 holds texture with value 15, so using 14 as an index would give that name
    // instead of the empty string.
    EXPECT_STREQ(ZKUPropertyEnumNames::nameFromValue(ZKUPropertyTraits<ZKUResourceType>::getEnumDesc(), 14),
                 "");
}
} // namespace
