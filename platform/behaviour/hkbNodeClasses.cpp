/*
 * Defines the class records that describe node types and two control data structs by name, parent,
 * size and members. Each record points at static tables in this file: members with their byte
 * offsets, enums with their items, and default values. The parent pointers form a chain, for
 * instance from hkbBlenderGenerator through hkbGenerator and hkbNode to hkReferencedObject. The
 * tables are passed as a pointer and a hand-written count, so a new entry also needs its count
 * raised.
 */
#include "behaviour/hkbNodeClasses.h"

#include "animphys/hkaKeyFrameHierarchyUtility.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbPoweredRagdollControlData.h"
#include "behaviour/hkbTransitionEffect.h"
#include "physkit/hkClass.h"

#include <cstddef>

// The root of the node chain, hence the null parent. A namespace-scope const is local to its file
// by default; the extern declarations in the header are what let other files link to these
// records.
hkClass const hkReferencedObjectClass("hkReferencedObject", nullptr, sizeof(hkReferencedObject), nullptr, 0,
                                      0, 0, nullptr, 0, nullptr, nullptr, nullptr, true);
// Lists no members, so the node's name is not reachable through its record.
hkClass const hkbNodeClass("hkbNode", &hkReferencedObjectClass, sizeof(hkbNode), nullptr, 0, 0, 0, nullptr, 0,
                           nullptr, nullptr, nullptr, true);

// The name here is the member's name without its m_ prefix. hkbModifier has virtual functions and
// a base class, so its offset comes from hkbMemberOffset and not offsetof. The variable bindings
// are not listed, which leaves `enable` as the single described member.
hkClassMember const hkbModifierClassMembers[] = {{"enable", nullptr, hkClassMember::TYPE_BOOL,
                                                  hkClassMember::TYPE_VOID,
                                                  hkbMemberOffset(&hkbModifier::m_enable)}};
// Holds default values for the members in the table above, laid out separately from hkbModifier
// itself.
struct hkbModifierClassDefaults
{
    bool m_enable;
};
// Kept equal to the initialiser of hkbModifier::m_enable; changing one without the other would
// make the record disagree with a newly built modifier.
constexpr hkbModifierClassDefaults hkbModifierClassDefaultValues = {true};
// An offset into the defaults struct, not into hkbModifier: m_enable is its first field, so 0.
constexpr int hkbModifierClassDefaultOffsets[] = {0};
// The 1 is the length of the member table, and the two defaults pointers belong together: the
// offsets locate values inside the struct.
hkClass const hkbModifierClass("hkbModifier", &hkbNodeClass, sizeof(hkbModifier), hkbModifierClassMembers, 1,
                               0, 0, nullptr, 0, &hkbModifierClassDefaultValues,
                               hkbModifierClassDefaultOffsets, nullptr, true);
// Has no described members of its own; it is the common parent of the blender and transition
// effect records below.
hkClass const hkbGeneratorClass("hkbGenerator", &hkbNodeClass, sizeof(hkbGenerator), nullptr, 0, 0, 0,
                                nullptr, 0, nullptr, nullptr, nullptr, true);

// Just the blend parameter is described, so other members of the blender cannot be found by name
// through this record.
hkClassMember const hkbBlenderGeneratorClassMembers[] = {
    {"blendParameter", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&hkbBlenderGenerator::m_blendParameter)}};
// No defaults are given here, unlike the modifier's record, so the record says nothing about the
// blend parameter's starting value.
hkClass const hkbBlenderGeneratorClass("hkbBlenderGenerator", &hkbGeneratorClass, sizeof(hkbBlenderGenerator),
                                       hkbBlenderGeneratorClassMembers, 1, 0, 0, nullptr, 0, nullptr, nullptr,
                                       nullptr, true);

// Pairs each enumerator's value with its spelling. The values come from the enum itself, so
// renumbering it keeps the table right, but a renamed enumerator needs its string changed by hand.
constexpr hkClassEnum::Item hkbTransitionEffectClassSelfTransitionModeItems[] = {
    {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC,
     "SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, "SELF_TRANSITION_MODE_CONTINUE"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_RESET, "SELF_TRANSITION_MODE_RESET"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_BLEND, "SELF_TRANSITION_MODE_BLEND"}};
constexpr hkClassEnum::Item hkbTransitionEffectClassEventModeItems[] = {
    {hkbTransitionEffect::EVENT_MODE_DEFAULT, "EVENT_MODE_DEFAULT"},
    {hkbTransitionEffect::EVENT_MODE_PROCESS_ALL, "EVENT_MODE_PROCESS_ALL"},
    {hkbTransitionEffect::EVENT_MODE_IGNORE_FROM_GENERATOR, "EVENT_MODE_IGNORE_FROM_GENERATOR"},
    {hkbTransitionEffect::EVENT_MODE_IGNORE_TO_GENERATOR, "EVENT_MODE_IGNORE_TO_GENERATOR"}};
// The order matters: the member table below refers to these entries by index, 0 for the self
// transition mode and 1 for the event mode. Each 4 is the length of the item table beside it.
constexpr hkClassEnum hkbTransitionEffectClassEnums[] = {
    {"SelfTransitionMode", hkbTransitionEffectClassSelfTransitionModeItems, 4},
    {"EventMode", hkbTransitionEffectClassEventModeItems, 4}};
// TYPE_ENUM is paired with TYPE_INT8 as the storage type, so the members have to stay one byte
// wide. The last value links each member to the enum that names its values.
hkClassMember const hkbTransitionEffectClassMembers[] = {
    {"selfTransitionMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&hkbTransitionEffect::m_selfTransitionMode), 0, &hkbTransitionEffectClassEnums[0]},
    {"eventMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&hkbTransitionEffect::m_eventMode), 0, &hkbTransitionEffectClassEnums[1]}};
// Gives 2 members and 2 enums; the enum table is passed here as well as being referred to by the
// members.
hkClass const hkbTransitionEffectClass("hkbTransitionEffect", &hkbGeneratorClass, sizeof(hkbTransitionEffect),
                                       hkbTransitionEffectClassMembers, 2, 0, 0,
                                       hkbTransitionEffectClassEnums, 2, nullptr, nullptr, nullptr, true);

// Their members start where the record's own constructor puts them; a file changes the ones it names.
hkClassMember const hkbPoweredRagdollControlData_Members[] = {
    {"maxForce", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkbPoweredRagdollControlData, m_maxForce), 0, nullptr, nullptr},
    {"tau", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkbPoweredRagdollControlData, m_tau), 0, nullptr, nullptr},
    {"damping", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkbPoweredRagdollControlData, m_damping), 0, nullptr, nullptr},
    {"proportionalRecoveryVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkbPoweredRagdollControlData, m_proportionalRecoveryVelocity), 0, nullptr, nullptr},
    {"constantRecoveryVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkbPoweredRagdollControlData, m_constantRecoveryVelocity), 0, nullptr, nullptr},
};
// No parent, since the struct is plain data and not a node. If hkReal takes four bytes, the five
// members lie at offsets 0, 4, 8, 12 and 16 and the size is 20.
hkClass const hkbPoweredRagdollControlDataClass("hkbPoweredRagdollControlData", nullptr,
                                                sizeof(hkbPoweredRagdollControlData),
                                                hkbPoweredRagdollControlData_Members, 5);
// Each entry ties a name to a field by offsetof, so the order of the table need not follow the
// order of the struct.
hkClassMember const hkaKeyFrameHierarchyUtilityControlData_Members[] = {
    {"hierarchyGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_hierarchyGain), 0, nullptr, nullptr},
    {"velocityDamping", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_velocityDamping), 0, nullptr, nullptr},
    {"accelerationGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_accelerationGain), 0, nullptr, nullptr},
    {"velocityGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_velocityGain), 0, nullptr, nullptr},
    {"positionGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_positionGain), 0, nullptr, nullptr},
    {"positionMaxLinearVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_positionMaxLinearVelocity), 0, nullptr, nullptr},
    {"positionMaxAngularVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_positionMaxAngularVelocity), 0, nullptr, nullptr},
    {"snapGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_snapGain), 0, nullptr, nullptr},
    {"snapMaxLinearVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_snapMaxLinearVelocity), 0, nullptr, nullptr},
    {"snapMaxAngularVelocity", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_snapMaxAngularVelocity), 0, nullptr, nullptr},
    {"snapMaxLinearDistance", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_snapMaxLinearDistance), 0, nullptr, nullptr},
    {"snapMaxAngularDistance", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     offsetof(hkaKeyFrameHierarchyUtility::ControlData, m_snapMaxAngularDistance), 0, nullptr, nullptr},
};
// The nested ControlData struct is recorded under a single joined name without the scope operator,
// so a lookup by name has to use that spelling. The 12 must match the table above.
hkClass const hkaKeyFrameHierarchyUtilityControlDataClass("hkaKeyFrameHierarchyUtilityControlData", nullptr,
                                                          sizeof(hkaKeyFrameHierarchyUtility::ControlData),
                                                          hkaKeyFrameHierarchyUtilityControlData_Members, 12);
