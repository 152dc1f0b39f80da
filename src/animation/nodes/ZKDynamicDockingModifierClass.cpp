/*
 * Describes the docking modifier as reflection data, so that generic code can reach its members by
 * name, type and offset. The pieces build on each other: the enum items feed the enum table, the
 * defaults struct feeds the offset table, and the class object at the end gathers them with the
 * member table. The member table and the default offsets run in parallel, entry by entry, so both
 * must change together. The compiler does not check this order, nor the counts passed to the class
 * object.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKDynamicDockingModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Pairs each mode's value with its name, taking the value from the enum itself so that renumbering
// there carries over. A mode added to the enum needs a row here as well.
constexpr hkClassEnum::Item ZKDynamicDockingModifierClass_ModeItems[] = {
    {ZKDynamicDockingModifier::DD_MODE_OFF, "DD_MODE_OFF"},
    {ZKDynamicDockingModifier::DD_MODE_ARRIVED, "DD_MODE_ARRIVED"},
    {ZKDynamicDockingModifier::DD_MODE_ON_ROUTE_IN_BLEND, "DD_MODE_ON_ROUTE_IN_BLEND"},
    {ZKDynamicDockingModifier::DD_MODE_ON_ROUTE, "DD_MODE_ON_ROUTE"},
    {ZKDynamicDockingModifier::DD_MODE_ON_ROUTE_TO_INTERMEDIATE_PT, "DD_MODE_ON_ROUTE_TO_INTERMEDIATE_PT"},
    {ZKDynamicDockingModifier::DD_MODE_ARRIVED_AFTER_BLEND, "DD_MODE_ARRIVED_AFTER_BLEND"},
    {ZKDynamicDockingModifier::DD_MODE_JUST_ARRIVED, "DD_MODE_JUST_ARRIVED"}};
// The 7 is the number of rows above and is written by hand, so a new row stays out of reach until
// it is raised.
constexpr hkClassEnum ZKDynamicDockingModifierClass_Enums[] = {
    {"Mode", ZKDynamicDockingModifierClass_ModeItems, 7}};

// Each row's position is its index into the default offsets further down, so a row inserted here
// needs an entry at the same place there. The names are the C++ members without their m_ prefix.
// Settings carry a role, such as a bone index or an event id, or none, while most of the working
// state is marked SERIALIZE_IGNORED because activate, beginDynamicDocking or the frame's update
// sets it anew. linearSpeed has the output role, as modify computes it. The mode is entered as a
// plain 16-bit integer, matching its hkInt16 field.
hkClassMember const ZKDynamicDockingModifierClass_Members[] = {
    {"startBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_startBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_endBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"ribcageIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_ribcageIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"dynamicDockingTargetWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingTargetWS), 0, nullptr, nullptr},
    {"dynamicDockingTargetDirWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingTargetDirWS), 0, nullptr, nullptr},
    {"clipDistPerSecForBlend", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_clipDistPerSecForBlend), 0, nullptr,
     &ZKNodeReflection::kDefaultRole},
    {"dynamicDockingTurnDiameter", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingTurnDiameter), 0, nullptr,
     &ZKNodeReflection::kDefaultRole},
    {"entryTurnBias", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_entryTurnBias), 0, nullptr,
     &ZKNodeReflection::kDefaultRole},
    {"exitTurnBias", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_exitTurnBias), 0, nullptr, &ZKNodeReflection::kDefaultRole},
    {"dynamicDockingArrivedEvent", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingArrivedEvent), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"DynamicDockingReservedEvent1", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_DynamicDockingReservedEvent1), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"emergencyEvent", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_emergencyEvent), 0, nullptr, &ZKNodeReflection::kEventId},
    {"dynamicDockingOn", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingOn), 0, nullptr,
     &ZKNodeReflection::kDefaultRole},
    {"dockingBlendEnable", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dockingBlendEnable), 0, nullptr, nullptr},
    {"linearSpeed", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_linearSpeed), 0, nullptr, &ZKNodeReflection::kOutput},
    {"angle", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_angle), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"degreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_degreesPerSecond), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"emergencyEventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_emergencyEventSent), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"dt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"dynamicDockingMode", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingMode), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"dynamicDockingExitWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingExitWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"dynamicDockingExitTangentWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingExitTangentWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"dynamicDockingEntryWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingEntryWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"dynamicDockingEntryTangentWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_dynamicDockingEntryTangentWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"t", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_t), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"twistAngle", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_twistAngle), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"tToBeginBlend", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_tToBeginBlend), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"sentArrivedAtStartOfBlend", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_sentArrivedAtStartOfBlend), 0, nullptr, nullptr},
    {"spline", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKDynamicDockingModifier::m_spline), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
};

// Holds only the members that have a default recorded here, nine of the 29. It is a plain struct
// apart from the node because offsetof needs a standard-layout type, which the node, with its
// virtual methods, is not; the node's own offsets therefore come from hkbMemberOffset.
struct ZKDynamicDockingModifierDefaults
{
    // The types have to match those in the member table, since a default is found only by its
    // offset: a wider field here would be read with the wrong size.
    hkInt16 m_startBoneIndex;
    hkInt16 m_endBoneIndex;
    hkInt16 m_ribcageIndex;
    // The target direction has a default, but the target position before it in the member table
    // has none, hence the first -1 among the offsets.
    hkVector4 m_dynamicDockingTargetDirWS;
    hkReal m_clipDistPerSecForBlend;
    hkReal m_dynamicDockingTurnDiameter;
    // The three event ids share the default -1, the value handleEvent treats as no event.
    hkInt32 m_dynamicDockingArrivedEvent;
    hkInt32 m_DynamicDockingReservedEvent1;
    hkInt32 m_emergencyEvent;
};
// Filled by position: three bone indices, the direction +Z, 3.5 for the clip distance, 2 for the
// turn diameter and three event ids. These repeat the initialisers in the class, so a changed
// default must be changed in both places. Swapping two fields of the same type in the struct would
// still compile and would misplace their values.
constexpr ZKDynamicDockingModifierDefaults ZKDynamicDockingModifier_Default = {
    -1, -1, -1, {0.0f, 0.0f, 1.0f, 0.0f}, 3.5f, 2.0f, -1, -1, -1};
// One entry for each row of the member table, in the same order; -1 means that the row has no
// default in the struct. The fifth row, dynamicDockingTargetDirWS, finds the fifth entry here and
// through it the value (0, 0, 1, 0). The rows from dynamicDockingOn to spline, the last 17, all
// have -1. An entry left out would shift each later default onto the wrong member.
constexpr int ZKDynamicDockingModifier_DefaultOffsets[] = {
    offsetof(ZKDynamicDockingModifierDefaults, m_startBoneIndex),
    offsetof(ZKDynamicDockingModifierDefaults, m_endBoneIndex),
    offsetof(ZKDynamicDockingModifierDefaults, m_ribcageIndex),
    -1,
    offsetof(ZKDynamicDockingModifierDefaults, m_dynamicDockingTargetDirWS),
    offsetof(ZKDynamicDockingModifierDefaults, m_clipDistPerSecForBlend),
    offsetof(ZKDynamicDockingModifierDefaults, m_dynamicDockingTurnDiameter),
    -1,
    -1,
    offsetof(ZKDynamicDockingModifierDefaults, m_dynamicDockingArrivedEvent),
    offsetof(ZKDynamicDockingModifierDefaults, m_DynamicDockingReservedEvent1),
    offsetof(ZKDynamicDockingModifierDefaults, m_emergencyEvent),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The 29 must equal the rows of the member table, which is also the length of the offset table,
// and the 1 the number of enums. The tables are passed by address, so they have to live as long as
// this object, which their static storage ensures. The modifier's clone hands this object to
// copySettings, so a wrong row here also affects cloned nodes.
hkClass const ZKDynamicDockingModifierClass("ZKDynamicDockingModifier", &hkbModifierClass,
                                            sizeof(ZKDynamicDockingModifier),
                                            ZKDynamicDockingModifierClass_Members, 29, 0, 0,
                                            ZKDynamicDockingModifierClass_Enums, 1,
                                            &ZKDynamicDockingModifier_Default,
                                            ZKDynamicDockingModifier_DefaultOffsets, nullptr, true);
// Instantiates the load and cleanup templates for this node, which is why the full class
// definition is included above and a forward declaration would not do. typeid is given the type
// and not an object, so no node has to exist for it.
hkTypeInfo const ZKDynamicDockingModifierTypeInfo(
    "ZKDynamicDockingModifier", &ZKNodeReflection::finishLoadedObject<ZKDynamicDockingModifier>,
    &ZKNodeReflection::cleanupLoadedObject<ZKDynamicDockingModifier>, &typeid(ZKDynamicDockingModifier));
