/*
 * Describes the speed matching node to the reflection system: the name, type and offset of its
 * members, their defaults, and the functions applied to a loaded object. The hkClass ties the
 * tables together, and the node's clone also passes it to copySettings. The member table and the
 * default offset table are matched by position, so adding, removing or moving a member means
 * editing both in step, along with the written count.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKSpeedMatchingModifier.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Pairs each Mode value with its name. The "mode" member itself is described as a plain
// TYPE_INT32, matching the hkInt32 field, and carries no pointer to this enum.
constexpr hkClassEnum::Item ZKSpeedMatchingModifierClass_ModeItems[] = {
    {ZKSpeedMatchingModifier::MODE_MATCH, "MODE_MATCH"}, {ZKSpeedMatchingModifier::MODE_PLAY, "MODE_PLAY"}};
constexpr hkClassEnum ZKSpeedMatchingModifierClass_Enums[] = {
    {"Mode", ZKSpeedMatchingModifierClass_ModeItems, 2}};

// Offsets are taken from the real fields, so reordering the class does not break them, but the
// type tags are written by hand and must follow any change of a field's type. SERIALIZE_IGNORED
// marks run-time state; the measured velocity and the mode do not carry it.
hkClassMember const ZKSpeedMatchingModifierClass_Members[] = {
    {"startPlayingEventId", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_startPlayingEventId), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"startMatchingEventId", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_startMatchingEventId), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"belowThresholdEventId", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_belowThresholdEventId), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"offsetPerSecondMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_offsetPerSecondMS), 0, nullptr, nullptr},
    {"dragGain", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_dragGain), 0, nullptr, nullptr},
    {"minSpeedThreshold", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_minSpeedThreshold), 0, nullptr, nullptr},
    {"enableGravity", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_enableGravity), 0, nullptr, nullptr},
    {"raycastDistanceDown", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_raycastDistanceDown), 0, nullptr, nullptr},
    {"collisionFilterInfo", nullptr, hkClassMember::TYPE_UINT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_collisionFilterInfo), 0, nullptr, nullptr},
    {"timeSinceLastModify", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_timeSinceLastModify), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"mode", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_mode), 0, nullptr, nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"inContact", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_inContact), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"surfaceNormalWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_surfaceNormalWS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"oldPositionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSpeedMatchingModifier::m_oldPositionWS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
};

// Holds only the settings whose default is not zero. The values below repeat the member
// initialisers of the class, so a default changed in one place must be changed in the other. They
// are assigned by position: 0.5 is the drag gain, the first 0.1 the speed threshold, the second
// the raycast distance.
struct ZKSpeedMatchingModifierDefaults
{
    hkInt32 m_startPlayingEventId;
    hkInt32 m_startMatchingEventId;
    hkInt32 m_belowThresholdEventId;
    hkReal m_dragGain;
    hkReal m_minSpeedThreshold;
    hkReal m_raycastDistanceDown;
    hkUint32 m_collisionFilterInfo;
};
constexpr ZKSpeedMatchingModifierDefaults ZKSpeedMatchingModifier_Default = {-1, -1, -1, 0.5f, 0.1f, 0.1f, 3};
// One entry per member, in the order of the member table; -1 means that no default is stored.
// Entry 3 is -1 for offsetPerSecondMS, and entry 4 holds the offset of m_dragGain, which is 12
// after three 4-byte ids. enableGravity also has -1, as its initialiser is false.
constexpr int ZKSpeedMatchingModifier_DefaultOffsets[] = {
    offsetof(ZKSpeedMatchingModifierDefaults, m_startPlayingEventId),
    offsetof(ZKSpeedMatchingModifierDefaults, m_startMatchingEventId),
    offsetof(ZKSpeedMatchingModifierDefaults, m_belowThresholdEventId),
    -1,
    offsetof(ZKSpeedMatchingModifierDefaults, m_dragGain),
    offsetof(ZKSpeedMatchingModifierDefaults, m_minSpeedThreshold),
    -1,
    offsetof(ZKSpeedMatchingModifierDefaults, m_raycastDistanceDown),
    offsetof(ZKSpeedMatchingModifierDefaults, m_collisionFilterInfo),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The 15 must equal the length of both the member table and the offset table, and the 1 that of
// the enum table. Members inherited from the modifier base belong to the parent description and
// are not repeated here.
hkClass const ZKSpeedMatchingModifierClass("ZKSpeedMatchingModifier", &hkbModifierClass,
                                           sizeof(ZKSpeedMatchingModifier),
                                           ZKSpeedMatchingModifierClass_Members, 15, 0, 0,
                                           ZKSpeedMatchingModifierClass_Enums, 1,
                                           &ZKSpeedMatchingModifier_Default,
                                           ZKSpeedMatchingModifier_DefaultOffsets, nullptr, true);
// Uses the same name as the hkClass above; keep the two equal when renaming.
hkTypeInfo const ZKSpeedMatchingModifierTypeInfo(
    "ZKSpeedMatchingModifier", &ZKNodeReflection::finishLoadedObject<ZKSpeedMatchingModifier>,
    &ZKNodeReflection::cleanupLoadedObject<ZKSpeedMatchingModifier>, &typeid(ZKSpeedMatchingModifier));
