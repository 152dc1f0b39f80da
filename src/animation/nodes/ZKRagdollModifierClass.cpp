/*
 * Holds the reflection data of two modifiers, the one that drives the ragdoll and the one that
 * extracts its pose. For each there is a member table, a small struct of default values and a list
 * of offsets into that struct, all joined in a class record, with a type info beside it for
 * building and destroying loaded objects. Both class records share one enumeration table. Member
 * tables and offset lists are parallel arrays, so an entry added to or moved in one needs the same
 * change in the other.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKExtractRagdollPoseModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKRagdollModifier.h"
#include "behaviour/hkbNodeClasses.h"
#include "behaviour/hkbRoleAttribute.h"
#include "physkit/hkClass.h"
#include "physkit/hkCustomAttributes.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The records of both ragdoll modifiers, which declare the same enumeration.
struct ZKRagdollModifierReflection
{
    // Tags a weight list as bone weights that belong to the ragdoll's bones. The list, the
    // attribute set and the member entries refer to each other by address, so these objects need
    // static storage.
    static constexpr hkbRoleAttribute kWeightsRole = {hkbRoleAttribute::ROLE_BONE_WEIGHT_ARRAY,
                                                      hkbRoleAttribute::FLAG_RAGDOLL};
    static constexpr hkCustomAttributes::Attribute kWeightsList[] = {{"hkb.RoleAttribute", &kWeightsRole}};
    static constexpr hkCustomAttributes kWeights = {kWeightsList, 1};
    // Pairs each value with its name. The values come from ZKRagdollModifier's enumeration but
    // also serve the extract modifier, so both enumerations must keep the same numbers.
    static constexpr hkClassEnum::Item kModeItems[] = {
        {ZKRagdollModifier::WORLD_FROM_MODEL_MODE_USE_INOUT, "WORLD_FROM_MODEL_MODE_USE_INOUT"},
        {ZKRagdollModifier::WORLD_FROM_MODEL_MODE_COMPUTE, "WORLD_FROM_MODEL_MODE_COMPUTE"},
        {ZKRagdollModifier::WORLD_FROM_MODEL_MODE_USE_INPUT, "WORLD_FROM_MODEL_MODE_USE_INPUT"}};
    // Both class records list this enumeration, though only the extract modifier has a member that
    // uses it.
    static constexpr hkClassEnum kEnums[] = {{"ComputeRagdollWorldFromModelMode", kModeItems, 3}};
    static hkClassMember const modifierMembers[7];
    static hkClassMember const extractMembers[1];
};

// The order matters: the position of an entry here is its index in
// ZKRagdollModifier_DefaultOffsets. Both weight lists share the bone weight attribute. The node's
// private working lists have no entry.
hkClassMember const ZKRagdollModifierReflection::modifierMembers[7] = {
    {"poweredControlData", &hkbPoweredRagdollControlDataClass, hkClassMember::TYPE_STRUCT, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollModifier::m_poweredControlData), 0, nullptr, nullptr},
    {"rigidBodyControlData", &hkaKeyFrameHierarchyUtilityControlDataClass, hkClassMember::TYPE_STRUCT, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollModifier::m_rigidBodyControlData), 0, nullptr, nullptr},
    {"poweredBoneWeights", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_REAL,
     hkbMemberOffset(&ZKRagdollModifier::m_poweredBoneWeights), 0, nullptr, &kWeights},
    {"rigidBodyBoneWeights", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_REAL,
     hkbMemberOffset(&ZKRagdollModifier::m_rigidBodyBoneWeights), 0, nullptr, &kWeights},
    {"enablePoweredController", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollModifier::m_enablePoweredController), 0, nullptr, nullptr},
    {"enableRigidBodyController", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollModifier::m_enableRigidBodyController), 0, nullptr, nullptr},
    {"setCharacterToDynamic", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollModifier::m_setCharacterToDynamic), 0, nullptr, nullptr},
};

// The enumeration is described as stored in 8 bits, so the field in the node and the one in the
// defaults struct have to keep that width.
hkClassMember const ZKRagdollModifierReflection::extractMembers[1] = {
    {"computeWorldFromModelMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&ZKExtractRagdollPoseModifier::m_computeWorldFromModelMode), 0,
     &ZKRagdollModifierReflection::kEnums[0], nullptr},
};

// Only members with a recorded default have a field here. The offsets below are into this struct,
// not into the node.
struct ZKRagdollModifierDefaults
{
    bool m_enableRigidBodyController;
};
constexpr ZKRagdollModifierDefaults ZKRagdollModifier_Default = {true};
// One offset per member entry, with -1 where the struct above has no field. Index 5 is
// enableRigidBodyController, the only entry with a default, and its value true matches the
// initializer in the class.
constexpr int ZKRagdollModifier_DefaultOffsets[] = {-1, -1, -1, -1, -1, offsetof(ZKRagdollModifierDefaults, m_enableRigidBodyController), -1};

struct ZKExtractRagdollPoseModifierDefaults
{
    hkInt8 m_computeWorldFromModelMode;
};
// The value 0 is WORLD_FROM_MODEL_MODE_USE_INOUT.
constexpr ZKExtractRagdollPoseModifierDefaults ZKExtractRagdollPoseModifier_Default = {0};
constexpr int ZKExtractRagdollPoseModifier_DefaultOffsets[] = {
    offsetof(ZKExtractRagdollPoseModifierDefaults, m_computeWorldFromModelMode)};

// The counts 7 and 1 are the lengths of the member and enumeration tables; they are plain numbers
// and have to be changed together with the tables.
hkClass const ZKRagdollModifierClass("ZKRagdollModifier", &hkbModifierClass, sizeof(ZKRagdollModifier),
                                     ZKRagdollModifierReflection::modifierMembers, 7, 0, 0,
                                     ZKRagdollModifierReflection::kEnums, 1, &ZKRagdollModifier_Default,
                                     ZKRagdollModifier_DefaultOffsets, nullptr, true);
// The node templates supply the load and cleanup functions, so this class needs none of its own.
hkTypeInfo const ZKRagdollModifierTypeInfo("ZKRagdollModifier",
                                           &ZKNodeReflection::finishLoadedObject<ZKRagdollModifier>,
                                           &ZKNodeReflection::cleanupLoadedObject<ZKRagdollModifier>,
                                           &typeid(ZKRagdollModifier));
// Takes the same enumeration table as the record above, but its own member table, defaults and
// offsets.
hkClass const ZKExtractRagdollPoseModifierClass("ZKExtractRagdollPoseModifier", &hkbModifierClass,
                                                sizeof(ZKExtractRagdollPoseModifier),
                                                ZKRagdollModifierReflection::extractMembers, 1, 0, 0,
                                                ZKRagdollModifierReflection::kEnums, 1,
                                                &ZKExtractRagdollPoseModifier_Default,
                                                ZKExtractRagdollPoseModifier_DefaultOffsets, nullptr, true);
hkTypeInfo const ZKExtractRagdollPoseModifierTypeInfo(
    "ZKExtractRagdollPoseModifier", &ZKNodeReflection::finishLoadedObject<ZKExtractRagdollPoseModifier>,
    &ZKNodeReflection::cleanupLoadedObject<ZKExtractRagdollPoseModifier>, &typeid(ZKExtractRagdollPoseModifier));
