/*
 * Describes ZKScaleModifier to the reflection system: a member table, default values, offsets to
 * those defaults, and the class and type info objects built from them. The member table and the
 * offset table run in parallel by position, so they have to be edited together. The class object
 * also serves as the node's identity elsewhere: clone passes it to copySettings, and the search
 * for an existing modifier in a graph compares class addresses with it.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// All ten entries are settings with flag 0, as the node keeps no run-time state. The six range
// ends are 16-bit and carry the kBoneIndex attribute. The last entry is published as "enable"
// although the member is m_enableScale, so a lookup by name has to use "enable".
hkClassMember const ZKScaleModifierClass_Members[] = {
    {"scale", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_scale), 0, nullptr, nullptr},
    {"headScale", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_headScale), 0, nullptr, nullptr},
    {"earScale", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_earScale), 0, nullptr, nullptr},
    {"headBoneStartIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_headBoneStartIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"headBoneEndIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_headBoneEndIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"leftEarBoneStartIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_leftEarBoneStartIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"leftEarBoneEndIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_leftEarBoneEndIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"rightEarBoneStartIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_rightEarBoneStartIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"rightEarBoneEndIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_rightEarBoneEndIndex), 0, nullptr, &ZKNodeReflection::kBoneIndex},
    {"enable", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKScaleModifier::m_enableScale), 0, nullptr, nullptr},
};

// A plain struct without virtual functions, so offsetof is well defined on it. The bone fields
// stay hkInt16 to match the TYPE_INT16 rows above.
struct ZKScaleModifierDefaults
{
    hkReal m_scale;
    hkReal m_headScale;
    hkReal m_earScale;
    hkInt16 m_headBoneStartIndex;
    hkInt16 m_headBoneEndIndex;
    hkInt16 m_leftEarBoneStartIndex;
    hkInt16 m_leftEarBoneEndIndex;
    hkInt16 m_rightEarBoneStartIndex;
    hkInt16 m_rightEarBoneEndIndex;
    bool m_enableScale;
};
// Same values as the member initialisers of the node; keep the two in step. A start of -1 leaves a
// range unused, so by default the pose is unchanged.
constexpr ZKScaleModifierDefaults ZKScaleModifier_Default = {1.0f, 1.0f, 1.0f, -1, -1, -1, -1, -1, -1, true};
// No -1 markers are needed here, because each row of the member table has a default. The first
// entry is offset 0, which is a valid position.
constexpr int ZKScaleModifier_DefaultOffsets[] = {offsetof(ZKScaleModifierDefaults, m_scale),
                                                  offsetof(ZKScaleModifierDefaults, m_headScale),
                                                  offsetof(ZKScaleModifierDefaults, m_earScale),
                                                  offsetof(ZKScaleModifierDefaults, m_headBoneStartIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_headBoneEndIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_leftEarBoneStartIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_leftEarBoneEndIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_rightEarBoneStartIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_rightEarBoneEndIndex),
                                                  offsetof(ZKScaleModifierDefaults, m_enableScale)};

// The 10 must equal the number of rows in both tables.
hkClass const ZKScaleModifierClass("ZKScaleModifier", &hkbModifierClass, sizeof(ZKScaleModifier),
                                   ZKScaleModifierClass_Members, 10, 0, 0, nullptr, 0,
                                   &ZKScaleModifier_Default, ZKScaleModifier_DefaultOffsets, nullptr, true);
// The typeid names the concrete node type, matching the template arguments of the two load
// functions.
hkTypeInfo const ZKScaleModifierTypeInfo("ZKScaleModifier",
                                         &ZKNodeReflection::finishLoadedObject<ZKScaleModifier>,
                                         &ZKNodeReflection::cleanupLoadedObject<ZKScaleModifier>,
                                         &typeid(ZKScaleModifier));
