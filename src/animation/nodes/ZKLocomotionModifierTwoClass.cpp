/*
 * Reflection data for the second locomotion modifier: the member table, the defaults that are not
 * zero, the offsets linking the two, and the class and type info objects built on them. Members
 * and offsets correspond by index only, so the order of the entries is part of the data. The
 * node's clone passes the class object to copySettings, which makes these tables matter at run
 * time as well. Any change to the fields of the node or their initial values has to be repeated
 * here.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Several kinds of entry are mixed here. Those with flags 0 include the settings and the values
// exchanged with the graph, such as bankVariable and currTurnRadius, which modify writes. The
// block from angle to twistAngle is working state, marked SERIALIZE_IGNORED, and is rebuilt while
// the node runs. The last two entries, for docking, have flags 0 again. Offsets come from member
// pointers and follow the layout of the class, but names and type tags are not checked by the
// compiler.
hkClassMember const ZKLocomotionModifierTwoClass_Members[] = {
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_targetPointWS), 0, nullptr, nullptr},
    {"startBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_startBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_endBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"twistAngleRatio", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_twistAngleRatio), 0, nullptr, nullptr},
    {"bankVariable", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_bankVariable), 0, nullptr, &ZKNodeReflection::kOutput},
    {"maxAngAccel", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_maxAngAccel), 0, nullptr, nullptr},
    {"kP", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_kP), 0, nullptr, nullptr},
    {"kD", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_kD), 0, nullptr, nullptr},
    {"kI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_kI), 0, nullptr, nullptr},
    {"integrationWindow", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_integrationWindow), 0, nullptr, nullptr},
    {"emergencyEvent", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_emergencyEvent), 0, nullptr, &ZKNodeReflection::kEventId},
    {"linearSpeed", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_linearSpeed), 0, nullptr, &ZKNodeReflection::kDefaultRole},
    {"angularSpeed", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_angularSpeed), 0, nullptr, &ZKNodeReflection::kOutput},
    {"currTurnRadius", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_currTurnRadius), 0, nullptr, &ZKNodeReflection::kOutput},
    {"turnBias", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_turnBias), 0, nullptr, &ZKNodeReflection::kDefaultRole},
    {"angle", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_angle), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"maxDegreesPerSecondLimit", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_maxDegreesPerSecondLimit), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"maxDegreesPerSecondCalculated", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_maxDegreesPerSecondCalculated),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"isActiveLocal", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_isActiveLocal), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_degreesPerSecond), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesFromTarget", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_degreesFromTarget), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cumI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_cumI), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_prevErr), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"emergencyEventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_emergencyEventSent), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"dt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_dt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"minTurnRadius", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_minTurnRadius), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"twistAngle", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_twistAngle), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"dynamicDockingOn", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_dynamicDockingOn), 0, nullptr, nullptr},
    {"DynamicDockingReservedEvent1", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifierTwo::m_DynamicDockingReservedEvent1), 0, nullptr,
     &ZKNodeReflection::kEventId},
};

// Stores only the defaults that differ from zero or false. kI is absent because it starts at 0 in
// this node, unlike in the first locomotion modifier, where it has a stored default of 0.005.
struct ZKLocomotionModifierTwoDefaults
{
    // The start index comes before the end index, the reverse of the order in the first locomotion
    // modifier.
    hkInt16 m_startBoneIndex;
    hkInt16 m_endBoneIndex;
    hkReal m_maxAngAccel;
    // kP and kD are neighbours of the same type, so swapping them would still compile and would
    // silently exchange the values 4 and 2.
    hkReal m_kP;
    hkReal m_kD;
    hkReal m_integrationWindow;
    // Event ids need a stored default, because their unassigned value is -1 and 0 would look like
    // a real id.
    hkInt32 m_emergencyEvent;
    // Has a default although the member is marked SERIALIZE_IGNORED; activate sets the same 360
    // again.
    hkReal m_maxDegreesPerSecondLimit;
    // handleEvent compares this id with -1 before it matches any event, so the default keeps
    // docking from being triggered.
    hkInt32 m_DynamicDockingReservedEvent1;
};
// Filled by position: both bone indices -1, acceleration limit 360, kP 4, kD 2, integration window
// 4, emergency event -1, rate limit 360 and docking event -1. The two 360.0f belong to different
// fields and may be changed separately. Each value must agree with the initialiser in the class.
constexpr ZKLocomotionModifierTwoDefaults ZKLocomotionModifierTwo_Default = {-1,   -1, 360.0f, 4.0f, 2.0f,
                                                                             4.0f, -1, 360.0f, -1};
// One entry for each of the 29 members, in table order, with -1 where the defaults struct has no
// field. Counting from zero, entry 8 is kI and has none, entry 9 leads to the integration window
// of 4, and entry 16 leads to the rate limit of 360. The last entry, 28, serves the docking event.
// One -1 too many or too few in the long runs would give every later default to the wrong member.
constexpr int ZKLocomotionModifierTwo_DefaultOffsets[] = {
    -1,
    offsetof(ZKLocomotionModifierTwoDefaults, m_startBoneIndex),
    offsetof(ZKLocomotionModifierTwoDefaults, m_endBoneIndex),
    -1,
    -1,
    offsetof(ZKLocomotionModifierTwoDefaults, m_maxAngAccel),
    offsetof(ZKLocomotionModifierTwoDefaults, m_kP),
    offsetof(ZKLocomotionModifierTwoDefaults, m_kD),
    -1,
    offsetof(ZKLocomotionModifierTwoDefaults, m_integrationWindow),
    offsetof(ZKLocomotionModifierTwoDefaults, m_emergencyEvent),
    -1,
    -1,
    -1,
    -1,
    -1,
    offsetof(ZKLocomotionModifierTwoDefaults, m_maxDegreesPerSecondLimit),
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
    offsetof(ZKLocomotionModifierTwoDefaults, m_DynamicDockingReservedEvent1)};

// The count of 29 is written by hand and covers both tables, so a new member needs an entry in
// each and a higher number here. Too small a count would leave the last members, the docking ones,
// out of the description. The parent class is passed by address, so the inherited members are not
// repeated in the table above.
hkClass const ZKLocomotionModifierTwoClass("ZKLocomotionModifierTwo", &hkbModifierClass,
                                           sizeof(ZKLocomotionModifierTwo),
                                           ZKLocomotionModifierTwoClass_Members, 29, 0, 0, nullptr, 0,
                                           &ZKLocomotionModifierTwo_Default,
                                           ZKLocomotionModifierTwo_DefaultOffsets, nullptr, true);
// The type appears three times, in the two template instantiations and in typeid, and has to be
// the same in each. If this block is copied for another node, all three must change along with the
// name string, because a mismatch would still compile.
hkTypeInfo const ZKLocomotionModifierTwoTypeInfo(
    "ZKLocomotionModifierTwo", &ZKNodeReflection::finishLoadedObject<ZKLocomotionModifierTwo>,
    &ZKNodeReflection::cleanupLoadedObject<ZKLocomotionModifierTwo>, &typeid(ZKLocomotionModifierTwo));
