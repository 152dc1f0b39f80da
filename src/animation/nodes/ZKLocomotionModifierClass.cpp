/*
 * Gives the reflection system its description of the first locomotion modifier: which fields it
 * has, where they lie, which are settings and which are run-time state, and what their non-zero
 * defaults are. The class object joins the member table with the defaults, and the offset table
 * links the two by position. All of them have to be kept in step with the class by hand. The class
 * object is also what the node's clone hands to copySettings.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKLocomotionModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Entries follow the order of the fields in the class, with the end bone ahead of the start bone.
// The TYPE_INT16 tags have to match the hkInt16 fields: the two indices are neighbours, so a wider
// type would reach into the next field. The entries from angle onward are the controller's working
// state and are marked SERIALIZE_IGNORED; bankVariable is the one entry tagged as an output.
hkClassMember const ZKLocomotionModifierClass_Members[] = {
    {"endBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_endBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"startBoneIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_startBoneIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"axisOfRotation", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_axisOfRotation), 0, nullptr, nullptr},
    {"twistAngleRatio", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_twistAngleRatio), 0, nullptr, nullptr},
    {"bankVariable", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_bankVariable), 0, nullptr, &ZKNodeReflection::kOutput},
    {"maxDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_maxDegreesPerSecond), 0, nullptr, nullptr},
    {"maxDeltaDegreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_maxDeltaDegreesPerSecond), 0, nullptr, nullptr},
    {"kP", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_kP), 0, nullptr, nullptr},
    {"kD", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_kD), 0, nullptr, nullptr},
    {"kI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_kI), 0, nullptr, nullptr},
    {"integrationWindow", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_integrationWindow), 0, nullptr, nullptr},
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_targetPointWS), 0, nullptr, nullptr},
    {"angle", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_angle), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"degreesPerSecond", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_degreesPerSecond), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"degreesFromTarget", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_degreesFromTarget), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"cumI", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_cumI), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"prevErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKLocomotionModifier::m_prevErr), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// Leaves out twistAngleRatio and the other members that start at zero; the offset table marks
// those with -1 instead.
struct ZKLocomotionModifierDefaults
{
    // The end index comes first here too. Both indices have the same type and the same default, so
    // a swap would not show in the values.
    hkInt16 m_endBoneIndex;
    hkInt16 m_startBoneIndex;
    // The default x of 1 is the exact value that update reads as a forced positive turn.
    hkVector4 m_axisOfRotation;
    hkReal m_maxDegreesPerSecond;
    hkReal m_maxDeltaDegreesPerSecond;
    hkReal m_kP;
    hkReal m_kD;
    hkReal m_kI;
    hkReal m_integrationWindow;
};
// Values are matched to fields by position alone. The two 360.0f are the rate limit and then the
// limit on its change, followed by the gains 1, 0.02 and 0.005 and the integration window of 4.
// They repeat the initialisers in the class and must change with them.
constexpr ZKLocomotionModifierDefaults ZKLocomotionModifier_Default = {
    -1, -1, {1.0f, 0.0f, 0.0f, 0.0f}, 360.0f, 360.0f, 1.0f, 0.02f, 0.005f, 4.0f};
// Parallel to the member table: entry 5, counted from zero, belongs to maxDegreesPerSecond and
// points at the first 360.0f. The run of -1 at the end covers targetPointWS and the five state
// members, which have no stored default.
constexpr int ZKLocomotionModifier_DefaultOffsets[] = {
    offsetof(ZKLocomotionModifierDefaults, m_endBoneIndex),
    offsetof(ZKLocomotionModifierDefaults, m_startBoneIndex),
    offsetof(ZKLocomotionModifierDefaults, m_axisOfRotation),
    -1,
    -1,
    offsetof(ZKLocomotionModifierDefaults, m_maxDegreesPerSecond),
    offsetof(ZKLocomotionModifierDefaults, m_maxDeltaDegreesPerSecond),
    offsetof(ZKLocomotionModifierDefaults, m_kP),
    offsetof(ZKLocomotionModifierDefaults, m_kD),
    offsetof(ZKLocomotionModifierDefaults, m_kI),
    offsetof(ZKLocomotionModifierDefaults, m_integrationWindow),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The 17 is the length of both the member table and the offset table. A member added to only one
// of them would shift or lose the defaults of the entries after it.
hkClass const ZKLocomotionModifierClass("ZKLocomotionModifier", &hkbModifierClass,
                                        sizeof(ZKLocomotionModifier), ZKLocomotionModifierClass_Members, 17,
                                        0, 0, nullptr, 0, &ZKLocomotionModifier_Default,
                                        ZKLocomotionModifier_DefaultOffsets, nullptr, true);
// typeid is given the type name, so no node has to exist when this object is built.
hkTypeInfo const ZKLocomotionModifierTypeInfo("ZKLocomotionModifier",
                                              &ZKNodeReflection::finishLoadedObject<ZKLocomotionModifier>,
                                              &ZKNodeReflection::cleanupLoadedObject<ZKLocomotionModifier>,
                                              &typeid(ZKLocomotionModifier));
