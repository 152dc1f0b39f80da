/*
 * Describes the ground-tilting modifier's fields for reflection. The member table lists them, the
 * defaults struct and its offset array supply starting values for the foot bones and the ray
 * settings, and the class object joins these under hkbModifierClass. The modifier's clone passes
 * that class object to copySettings, so the table serves copying as well as loading. Rows, offsets
 * and the count of 13 have to change together.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKAlignSurfaceModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Rear feet come first here, while the Foot values count the front ones first, so a row's place
// says nothing about its index in the foot arrays. The last six rows, from inContact on, are
// run-time state marked SERIALIZE_IGNORED; the three arrays among them get their size from
// ensureFeet.
hkClassMember const ZKAlignSurfaceModifierClass_Members[] = {
    {"leftRearFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_leftRearFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"rightRearFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_rightRearFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"leftFrontFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_leftFrontFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"rightFrontFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_rightFrontFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"override", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_override), 0, nullptr, nullptr},
    {"raycastDistanceDown", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_raycastDistanceDown), 0, nullptr, nullptr},
    {"collisionFilterInfo", nullptr, hkClassMember::TYPE_UINT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_collisionFilterInfo), 0, nullptr, nullptr},
    {"inContact", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_inContact), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"feetMS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_feetMS), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"surfaceNormalsWS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_surfaceNormalsWS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"surfacePositionsWS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_surfacePositionsWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"meanSurfaceNormalWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_meanSurfaceNormalWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"meanSurfacePointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignSurfaceModifier::m_meanSurfacePointWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
};

struct ZKAlignSurfaceModifierDefaults
{
    // A default of -1 leaves the foot without a bone, and getBonePositionMS then gives the model's
    // origin for it.
    hkInt16 m_leftRearFootIndex;
    hkInt16 m_rightRearFootIndex;
    hkInt16 m_leftFrontFootIndex;
    hkInt16 m_rightFrontFootIndex;
    // Measured down from the foot itself; the stretch above it, kRayStartAbove, comes on top, so
    // the default ray is 0.2 long.
    hkReal m_raycastDistanceDown;
    hkUint32 m_collisionFilterInfo;
};
// Repeats the initializers in the class definition, so a default changed in one place has to be
// changed in the other to keep new and described nodes alike.
constexpr ZKAlignSurfaceModifierDefaults ZKAlignSurfaceModifier_Default = {-1, -1, -1, -1, 0.1f, 3};
// Runs parallel to the member table. The fifth entry, for override, is -1 because the defaults
// struct has no field for it, although the class itself initializes it to false; the six at the
// end belong to run-time state.
constexpr int ZKAlignSurfaceModifier_DefaultOffsets[] = {
    offsetof(ZKAlignSurfaceModifierDefaults, m_leftRearFootIndex),
    offsetof(ZKAlignSurfaceModifierDefaults, m_rightRearFootIndex),
    offsetof(ZKAlignSurfaceModifierDefaults, m_leftFrontFootIndex),
    offsetof(ZKAlignSurfaceModifierDefaults, m_rightFrontFootIndex),
    -1,
    offsetof(ZKAlignSurfaceModifierDefaults, m_raycastDistanceDown),
    offsetof(ZKAlignSurfaceModifierDefaults, m_collisionFilterInfo),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// Only the hkbModifier side is named as parent. The second base, IZKSurfaceAligner, declares no
// data and has no row, though sizeof still covers it.
hkClass const ZKAlignSurfaceModifierClass("ZKAlignSurfaceModifier", &hkbModifierClass,
                                          sizeof(ZKAlignSurfaceModifier), ZKAlignSurfaceModifierClass_Members,
                                          13, 0, 0, nullptr, 0, &ZKAlignSurfaceModifier_Default,
                                          ZKAlignSurfaceModifier_DefaultOffsets, nullptr, true);
// The modifier has two bases, and a pointer to the second need not equal the object's start, so
// both functions are instantiated for the full type.
hkTypeInfo const ZKAlignSurfaceModifierTypeInfo(
    "ZKAlignSurfaceModifier", &ZKNodeReflection::finishLoadedObject<ZKAlignSurfaceModifier>,
    &ZKNodeReflection::cleanupLoadedObject<ZKAlignSurfaceModifier>, &typeid(ZKAlignSurfaceModifier));
