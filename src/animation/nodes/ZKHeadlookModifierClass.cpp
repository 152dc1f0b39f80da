/*
 * Describes the head-look node to the reflection system as data: which members it has, where they
 * lie, what their defaults are and how a loaded object is finished and cleaned up. The member
 * table locates the members, the defaults struct holds starting values, and the offsets array ties
 * the two together, with one entry per table row in the same order. ZKHeadlookModifierClass
 * bundles them, and clone() hands that object to copySettings(). Because the links are by
 * position, a change to one piece has to be carried into the others.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKHeadlookModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Each row gives the name without its m_ prefix, the type, the offset, the flags and, last, an
// optional attribute such as kBoneIndex or kEventId. The compiler checks the member named in
// hkbMemberOffset but not the string or the TYPE_ constant, so a member whose type changes needs
// its row edited by hand. The first 25 rows are settings with flags 0; the 17 from discomfort on
// are working state marked SERIALIZE_IGNORED, which keeps them out of saved data. A new row also
// needs an entry at the same place in ZKHeadlookModifier_DefaultOffsets and a higher count in
// ZKHeadlookModifierClass.
hkClassMember const ZKHeadlookModifierClass_Members[] = {
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_targetPointWS), 0, nullptr, nullptr},
    {"headBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_headBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_endBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"startBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_startBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"endBoneTiltIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_endBoneTiltIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"startBoneTiltIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_startBoneTiltIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"maxPanDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxPanDegrees), 0, nullptr, nullptr},
    {"maxTiltDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxTiltDegrees), 0, nullptr, nullptr},
    {"enableTilt", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_enableTilt), 0, nullptr, nullptr},
    {"enableShiftOnDiscomfort", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_enableShiftOnDiscomfort), 0, nullptr, nullptr},
    {"maxPanComfortableDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxPanComfortableDegrees), 0, nullptr, nullptr},
    {"maxTiltComfortableDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxTiltComfortableDegrees), 0, nullptr, nullptr},
    {"timeBeforeShiftLowDiscomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_timeBeforeShiftLowDiscomfort), 0, nullptr, nullptr},
    {"timeBeforeShiftHighDiscomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_timeBeforeShiftHighDiscomfort), 0, nullptr, nullptr},
    {"eventWhenUncomfortable", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_eventWhenUncomfortable), 0, nullptr, &ZKNodeReflection::kEventId},
    {"maxDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxDegreesPerSecond), 0, nullptr, nullptr},
    {"maxDeltaDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_maxDeltaDegreesPerSecond), 0, nullptr, nullptr},
    {"lookAtVectorLS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_lookAtVectorLS), 0, nullptr, nullptr},
    {"panAxisMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_panAxisMS), 0, nullptr, nullptr},
    {"tiltAxisMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_tiltAxisMS), 0, nullptr, nullptr},
    {"kP", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_kP), 0, nullptr, nullptr},
    {"kD", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_kD), 0, nullptr, nullptr},
    {"kI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_kI), 0, nullptr, nullptr},
    {"integrationWindow", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_integrationWindow), 0, nullptr, nullptr},
    {"enableHeadlook", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_enableHeadlook), 0, nullptr, nullptr},
    {"discomfort", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_discomfort), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"anglePan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_anglePan), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"degreesPerSecondPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_degreesPerSecondPan), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesFromTargetPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_degreesFromTargetPan), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"cumIPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_cumIPan), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErrPan", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_prevErrPan), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"angleTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_angleTilt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"degreesPerSecondTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_degreesPerSecondTilt), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesFromTargetTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_degreesFromTargetTilt), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"cumITilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_cumITilt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErrTilt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_prevErrTilt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"dt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_dt), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"discomfortThreshold", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_discomfortThreshold), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"actualAfterTwistMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_actualAfterTwistMS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"actualAfterTwistMSValid", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_actualAfterTwistMSValid), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"poseValid", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_poseValid), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"elapsedTimeSinceShift", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKHeadlookModifier::m_elapsedTimeSinceShift), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
};

// Holds a value for 26 of the 42 table rows. It is not laid out like the node itself:
// ZKHeadlookModifier_DefaultOffsets finds a field by its byte offset, so fields may sit in another
// order as long as the initializer follows. Each field needs the C++ type that fits the TYPE_ of
// its row, for instance hkInt16 for TYPE_INT16, since the offset alone does not tell how wide the
// value is.
struct ZKHeadlookModifierDefaults
{
    // Defaults to -1 like the four bone indices after it. No position in a bone array equals -1,
    // so an unset index differs from bone 0.
    hkInt16 m_headBoneIndex;
    hkInt16 m_endBoneIndex;
    hkInt16 m_startBoneIndex;
    hkInt16 m_endBoneTiltIndex;
    hkInt16 m_startBoneTiltIndex;
    // Starts at byte 12 with a four-byte hkReal: the five hkInt16 fields fill bytes 0 to 9 and two
    // bytes of padding follow. Using offsetof in the array keeps such gaps from being counted by
    // hand.
    hkReal m_maxPanDegrees;
    // The default of 45 makes clampToTiltLimit() hold the tilt between -45 and 45 degrees.
    hkReal m_maxTiltDegrees;
    bool m_enableTilt;
    bool m_enableShiftOnDiscomfort;
    hkReal m_maxPanComfortableDegrees;
    hkReal m_maxTiltComfortableDegrees;
    hkReal m_timeBeforeShiftLowDiscomfort;
    hkReal m_timeBeforeShiftHighDiscomfort;
    // Also -1 by default; the row for this member carries kEventId, which sets it apart from a
    // plain integer.
    hkInt32 m_eventWhenUncomfortable;
    // The default is 180, half of the 360 that replaceWeakGains() writes.
    hkReal m_maxDegreesPerSecond;
    // The default is 90, which replaceWeakGains() raises eightfold to 720.
    hkReal m_maxDeltaDegreesPerSecond;
    // The three vector defaults have length 1 and a zero fourth component: x here, y for the pan
    // axis and x again for the tilt axis.
    hkVector4 m_lookAtVectorLS;
    hkVector4 m_panAxisMS;
    hkVector4 m_tiltAxisMS;
    // At 32 the default equals kReplacedKP, so replaceWeakGains() makes no difference to a node
    // that still has it.
    hkReal m_kP;
    // Goes from the default 0.15 to 8 when replaceWeakGains() runs.
    hkReal m_kD;
    // replaceWeakGains() does not write this member, so the default 0.005 stays in place after the
    // other gains are replaced.
    hkReal m_kI;
    hkReal m_integrationWindow;
    bool m_enableHeadlook;
    // This and m_elapsedTimeSinceShift are the only two SERIALIZE_IGNORED rows that have a
    // default.
    hkReal m_discomfortThreshold;
    hkReal m_elapsedTimeSinceShift;
};
// Filled by position, so the order has to follow the struct. Two neighbouring hkReal values put
// the wrong way round, such as 4 and 1 for the low and high discomfort times, would still compile,
// and a value left off the end would become zero without an error. The object has static storage,
// so the address passed to ZKHeadlookModifierClass stays valid while the program runs.
constexpr ZKHeadlookModifierDefaults ZKHeadlookModifier_Default = {-1,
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
                                                                   0.15f,
                                                                   0.005f,
                                                                   4.0f,
                                                                   true,
                                                                   100.0f,
                                                                   0.5f};
// Runs parallel to ZKHeadlookModifierClass_Members. Counting from 0, entry 6 belongs to
// maxPanDegrees and gives the place of 170 in the defaults struct; entry 7 leads to 45 for
// maxTiltDegrees. An entry of -1 means the struct has no value for that row: targetPointWS at
// entry 0, the twelve rows from discomfort to dt, and the three between discomfortThreshold and
// elapsedTimeSinceShift. That makes 16 rows without a default and 26 with one, 42 together. A
// dropped or extra entry would shift the later rows onto other members' values.
constexpr int ZKHeadlookModifier_DefaultOffsets[] = {
    -1,
    offsetof(ZKHeadlookModifierDefaults, m_headBoneIndex),
    offsetof(ZKHeadlookModifierDefaults, m_endBoneIndex),
    offsetof(ZKHeadlookModifierDefaults, m_startBoneIndex),
    offsetof(ZKHeadlookModifierDefaults, m_endBoneTiltIndex),
    offsetof(ZKHeadlookModifierDefaults, m_startBoneTiltIndex),
    offsetof(ZKHeadlookModifierDefaults, m_maxPanDegrees),
    offsetof(ZKHeadlookModifierDefaults, m_maxTiltDegrees),
    offsetof(ZKHeadlookModifierDefaults, m_enableTilt),
    offsetof(ZKHeadlookModifierDefaults, m_enableShiftOnDiscomfort),
    offsetof(ZKHeadlookModifierDefaults, m_maxPanComfortableDegrees),
    offsetof(ZKHeadlookModifierDefaults, m_maxTiltComfortableDegrees),
    offsetof(ZKHeadlookModifierDefaults, m_timeBeforeShiftLowDiscomfort),
    offsetof(ZKHeadlookModifierDefaults, m_timeBeforeShiftHighDiscomfort),
    offsetof(ZKHeadlookModifierDefaults, m_eventWhenUncomfortable),
    offsetof(ZKHeadlookModifierDefaults, m_maxDegreesPerSecond),
    offsetof(ZKHeadlookModifierDefaults, m_maxDeltaDegreesPerSecond),
    offsetof(ZKHeadlookModifierDefaults, m_lookAtVectorLS),
    offsetof(ZKHeadlookModifierDefaults, m_panAxisMS),
    offsetof(ZKHeadlookModifierDefaults, m_tiltAxisMS),
    offsetof(ZKHeadlookModifierDefaults, m_kP),
    offsetof(ZKHeadlookModifierDefaults, m_kD),
    offsetof(ZKHeadlookModifierDefaults, m_kI),
    offsetof(ZKHeadlookModifierDefaults, m_integrationWindow),
    offsetof(ZKHeadlookModifierDefaults, m_enableHeadlook),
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
    offsetof(ZKHeadlookModifierDefaults, m_discomfortThreshold),
    -1,
    -1,
    -1,
    offsetof(ZKHeadlookModifierDefaults, m_elapsedTimeSinceShift)};

// Names hkbModifierClass as parent although the C++ base is ZKHeadlookCore, so the table above has
// to list the inherited head-look members itself. The 42 is typed by hand and has to equal both
// the number of table rows and the number of offset entries: a lower count would hide the last
// rows, a higher one would run past the arrays. clone() in ZKHeadlookModifier.cpp uses this object
// by name, so it needs external linkage, which a const at namespace scope does not have by
// default; an extern declaration seen earlier provides it.
hkClass const ZKHeadlookModifierClass("ZKHeadlookModifier", &hkbModifierClass, sizeof(ZKHeadlookModifier),
                                      ZKHeadlookModifierClass_Members, 42, 0, 0, nullptr, 0,
                                      &ZKHeadlookModifier_Default, ZKHeadlookModifier_DefaultOffsets, nullptr,
                                      true);
// Pairs the type name with functions instantiated for exactly this type, one to finish a loaded
// object and one to clean it up. The name is the same as in ZKHeadlookModifierClass, and the two
// should change together. The object typeid refers to lasts until the program ends, so its address
// can be handed out.
hkTypeInfo const ZKHeadlookModifierTypeInfo("ZKHeadlookModifier",
                                            &ZKNodeReflection::finishLoadedObject<ZKHeadlookModifier>,
                                            &ZKNodeReflection::cleanupLoadedObject<ZKHeadlookModifier>,
                                            &typeid(ZKHeadlookModifier));
