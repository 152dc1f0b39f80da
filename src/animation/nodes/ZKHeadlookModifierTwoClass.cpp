/*
 * Supplies the reflection data for the head-look variant with the minimum tilt and the output
 * weights, so that generic code can work on its members by table instead of by C++ type. Table
 * rows, offset entries and the count in the class object are matched by position and number alone,
 * while default values are reached through byte offsets. The variant's own three members sit in
 * the middle of the table, after maxTiltDegrees, so positions from enableTilt on are three higher
 * than in the table for ZKHeadlookModifier. clone() passes the finished class object to
 * copySettings().
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Three rows have no counterpart in ZKHeadlookModifierClass_Members: minTiltDegrees is a plain
// setting, while outputTiltWeight and outputPanWeight carry kOutput because
// updateOutputVariables() computes them. Those two keep flags 0, unlike the state rows from
// discomfort on, so the table has 28 rows with flags 0 and 17 marked SERIALIZE_IGNORED. Inherited
// members are repeated here because the parent given in ZKHeadlookModifierTwoClass is
// hkbModifierClass and not ZKHeadlookCore. A row put in or taken out moves the rows after it, so
// the offsets array must change at the same index.
hkClassMember const ZKHeadlookModifierTwoClass_Members[] = {
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_targetPointWS), 0, nullptr, nullptr},
    {"headBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_headBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_endBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"startBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_startBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneTiltIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_endBoneTiltIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"startBoneTiltIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_startBoneTiltIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"maxPanDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxPanDegrees), 0, nullptr, nullptr},
    {"maxTiltDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxTiltDegrees), 0, nullptr, nullptr},
    {"minTiltDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_minTiltDegrees), 0, nullptr, nullptr},
    {"outputTiltWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_outputTiltWeight), 0, nullptr, &ZKNodeReflection::kOutput},
    {"outputPanWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_outputPanWeight), 0, nullptr, &ZKNodeReflection::kOutput},
    {"enableTilt", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_enableTilt), 0, nullptr, nullptr},
    {"enableShiftOnDiscomfort", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_enableShiftOnDiscomfort), 0, nullptr, nullptr},
    {"maxPanComfortableDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxPanComfortableDegrees), 0, nullptr, nullptr},
    {"maxTiltComfortableDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxTiltComfortableDegrees), 0, nullptr, nullptr},
    {"timeBeforeShiftLowDiscomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_timeBeforeShiftLowDiscomfort), 0, nullptr, nullptr},
    {"timeBeforeShiftHighDiscomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_timeBeforeShiftHighDiscomfort), 0, nullptr, nullptr},
    {"eventWhenUncomfortable", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_eventWhenUncomfortable), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"maxDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxDegreesPerSecond), 0, nullptr, nullptr},
    {"maxDeltaDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_maxDeltaDegreesPerSecond), 0, nullptr, nullptr},
    {"lookAtVectorLS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_lookAtVectorLS), 0, nullptr, nullptr},
    {"panAxisMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_panAxisMS), 0, nullptr, nullptr},
    {"tiltAxisMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_tiltAxisMS), 0, nullptr, nullptr},
    {"kP", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_kP), 0, nullptr, nullptr},
    {"kD", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_kD), 0, nullptr, nullptr},
    {"kI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_kI), 0, nullptr, nullptr},
    {"integrationWindow", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_integrationWindow), 0, nullptr, nullptr},
    {"enableHeadlook", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_enableHeadlook), 0, nullptr, nullptr},
    {"discomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_discomfort), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"anglePan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_anglePan), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"degreesPerSecondPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_degreesPerSecondPan), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"degreesFromTargetPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_degreesFromTargetPan), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cumIPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_cumIPan), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErrPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_prevErrPan), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"angleTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_angleTilt), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesPerSecondTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_degreesPerSecondTilt), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"degreesFromTargetTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_degreesFromTargetTilt), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cumITilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_cumITilt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErrTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_prevErrTilt), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"dt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_dt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"discomfortThreshold", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_discomfortThreshold), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"actualAfterTwistMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_actualAfterTwistMS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"actualAfterTwistMSValid", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_actualAfterTwistMSValid), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"poseValid", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_poseValid), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"elapsedTimeSinceShift", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifierTwo::m_elapsedTimeSinceShift), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
};

// Holds 25 values for 45 rows. Unlike the defaults of ZKHeadlookModifier it has no m_kI; that
// member starts from the 0 the ZKHeadlookModifierTwo constructor assigns. The minimum tilt and the
// two weights are absent too and start at 0 through their member initializers. A field added here
// needs its value at the same place in the initializer and its offset in the array.
struct ZKHeadlookModifierTwoDefaults
{
    // Five signed 16-bit indices come first, all -1. The sign matters: in an unsigned field the
    // same bits would read as 65535, which looks like a real index.
    hkInt16 m_headBoneIndex;
    hkInt16 m_endBoneIndex;
    hkInt16 m_startBoneIndex;
    hkInt16 m_endBoneTiltIndex;
    hkInt16 m_startBoneTiltIndex;
    // At the default 170, updateOutputVariables() turns a pan of -170 into weight 0, 0 into 0.5
    // and 170 into 1.
    hkReal m_maxPanDegrees;
    // With the default 45 and a minimum of 0, clampToTiltLimit() lets the tilt run from -45 to 0,
    // so a positive tilt is pulled back to 0.
    hkReal m_maxTiltDegrees;
    // With one-byte bools and a four-byte hkReal this flag is at byte 20, the next at 21 and
    // m_maxPanComfortableDegrees at 24, after two bytes of padding.
    bool m_enableTilt;
    bool m_enableShiftOnDiscomfort;
    // The comfort defaults, 90 for pan here and 30 for tilt next, lie inside the limits of 170 and
    // 45.
    hkReal m_maxPanComfortableDegrees;
    hkReal m_maxTiltComfortableDegrees;
    // The low-discomfort time defaults to 4 and the high-discomfort time to 1, so the first is the
    // longer wait.
    hkReal m_timeBeforeShiftLowDiscomfort;
    hkReal m_timeBeforeShiftHighDiscomfort;
    // The default -1 keeps a node with no event set apart from one that uses id 0.
    hkInt32 m_eventWhenUncomfortable;
    // replaceWeakGains() doubles the default 180 to 360 and takes the 90 of the next field to 720,
    // the same targets as in ZKHeadlookModifier.
    hkReal m_maxDegreesPerSecond;
    hkReal m_maxDeltaDegreesPerSecond;
    // An hkVector4 can need stricter alignment than the hkReal before it, so a gap may come here;
    // the offset has to come from offsetof and not from adding up sizes.
    hkVector4 m_lookAtVectorLS;
    hkVector4 m_panAxisMS;
    hkVector4 m_tiltAxisMS;
    // Here replaceWeakGains() lowers the default 32 to 2, whereas the one in ZKHeadlookModifier
    // writes 32.
    hkReal m_kP;
    // Matches the 16 set in the constructor, so an object built in code agrees with these
    // defaults; change both places together. replaceWeakGains() turns it into 1.6.
    hkReal m_kD;
    // Follows m_kD directly, although the member table has the kI row between the two.
    hkReal m_integrationWindow;
    bool m_enableHeadlook;
    // Has a default of 100 although its row is SERIALIZE_IGNORED; m_elapsedTimeSinceShift is the
    // other such case, with 0.5.
    hkReal m_discomfortThreshold;
    hkReal m_elapsedTimeSinceShift;
};
// The 25 values go into the struct by position. The tail differs from ZKHeadlookModifier_Default,
// which has one value more: 32 is for kP, 16 for kD, 4 for the integration window, true for
// enableHeadlook, 100 for the discomfort threshold and 0.5 for the elapsed time. A 0.0f slipped in
// for kI would push 4.0f onto the bool m_enableHeadlook, and the compiler rejects that narrowing
// inside braces.
constexpr ZKHeadlookModifierTwoDefaults ZKHeadlookModifierTwo_Default = {-1,
                                                                         -1,
                                                                         -1,
                                                                         -1,
                                                                         -1,
                                                                         170.0f,
                                                                         45.0f,
                                                                         true,
                                                                         true,
                                                                         90.0f,
                                                                         30.0f,
                                                                         4.0f,
                                                                         1.0f,
                                                                         -1,
                                                                         180.0f,
                                                                         90.0f,
                                                                         {1.0f, 0.0f, 0.0f, 0.0f},
                                                                         {0.0f, 1.0f, 0.0f, 0.0f},
                                                                         {1.0f, 0.0f, 0.0f, 0.0f},
                                                                         32.0f,
                                                                         16.0f,
                                                                         4.0f,
                                                                         true,
                                                                         100.0f,
                                                                         0.5f};
// Entry n describes row n of ZKHeadlookModifierTwoClass_Members, counted from 0. Entries 8, 9 and
// 10 are -1 for the minimum tilt and the two weights, so enableTilt is entry 11. Entry 25 is -1
// because kI has no field in the struct; leaving it out would give kI the offset of
// m_integrationWindow and thus the value 4. Entry 0 and the state rows other than
// discomfortThreshold and elapsedTimeSinceShift are -1 as well. In total 20 entries are -1 and 25
// point to a value, which makes 45.
constexpr int ZKHeadlookModifierTwo_DefaultOffsets[] = {
    -1,
    offsetof(ZKHeadlookModifierTwoDefaults, m_headBoneIndex),
    offsetof(ZKHeadlookModifierTwoDefaults, m_endBoneIndex),
    offsetof(ZKHeadlookModifierTwoDefaults, m_startBoneIndex),
    offsetof(ZKHeadlookModifierTwoDefaults, m_endBoneTiltIndex),
    offsetof(ZKHeadlookModifierTwoDefaults, m_startBoneTiltIndex),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxPanDegrees),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxTiltDegrees),
    -1,
    -1,
    -1,
    offsetof(ZKHeadlookModifierTwoDefaults, m_enableTilt),
    offsetof(ZKHeadlookModifierTwoDefaults, m_enableShiftOnDiscomfort),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxPanComfortableDegrees),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxTiltComfortableDegrees),
    offsetof(ZKHeadlookModifierTwoDefaults, m_timeBeforeShiftLowDiscomfort),
    offsetof(ZKHeadlookModifierTwoDefaults, m_timeBeforeShiftHighDiscomfort),
    offsetof(ZKHeadlookModifierTwoDefaults, m_eventWhenUncomfortable),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxDegreesPerSecond),
    offsetof(ZKHeadlookModifierTwoDefaults, m_maxDeltaDegreesPerSecond),
    offsetof(ZKHeadlookModifierTwoDefaults, m_lookAtVectorLS),
    offsetof(ZKHeadlookModifierTwoDefaults, m_panAxisMS),
    offsetof(ZKHeadlookModifierTwoDefaults, m_tiltAxisMS),
    offsetof(ZKHeadlookModifierTwoDefaults, m_kP),
    offsetof(ZKHeadlookModifierTwoDefaults, m_kD),
    -1,
    offsetof(ZKHeadlookModifierTwoDefaults, m_integrationWindow),
    offsetof(ZKHeadlookModifierTwoDefaults, m_enableHeadlook),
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
    offsetof(ZKHeadlookModifierTwoDefaults, m_discomfortThreshold),
    -1,
    -1,
    -1,
    offsetof(ZKHeadlookModifierTwoDefaults, m_elapsedTimeSinceShift)};

// The size is that of the whole ZKHeadlookModifierTwo, including the three members it adds to
// ZKHeadlookCore. The member table and the offsets array are passed as bare pointers that carry no
// length, so the 45 is what tells a reader where both end; it has to change with each row added or
// removed. clone() gives this object to copySettings(), so a new setting without a row here cannot
// be found through it.
hkClass const ZKHeadlookModifierTwoClass("ZKHeadlookModifierTwo", &hkbModifierClass,
                                         sizeof(ZKHeadlookModifierTwo), ZKHeadlookModifierTwoClass_Members,
                                         45, 0, 0, nullptr, 0, &ZKHeadlookModifierTwo_Default,
                                         ZKHeadlookModifierTwo_DefaultOffsets, nullptr, true);
// Has to name ZKHeadlookModifierTwo in all four arguments. Nothing ties the string to the template
// arguments, so an entry copied for another node with one argument left behind would finish, clean
// up or identify objects as the wrong type.
hkTypeInfo const ZKHeadlookModifierTwoTypeInfo("ZKHeadlookModifierTwo",
                                               &ZKNodeReflection::finishLoadedObject<ZKHeadlookModifierTwo>,
                                               &ZKNodeReflection::cleanupLoadedObject<ZKHeadlookModifierTwo>,
                                               &typeid(ZKHeadlookModifierTwo));
