/*
 * Describes ZKClimbSurfaceModifier to the reflection system as constant data: the names, types and
 * offsets of its fields, its mode enum, and the defaults of its plain settings. The pieces feed
 * one another: the member table gives the order, the offsets table follows that order to find
 * values in a small defaults record, and the hkClass object ties them together by pointer and by
 * hand-written counts. The hkTypeInfo object adds the functions that finish and clean up a loaded
 * instance. Adding, removing or moving a field means changing several of these tables in step.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Each name is paired with the enumerator itself, so changing a value in the header carries over,
// but a new mode needs its own row here and a higher count in the enum entry below.
constexpr hkClassEnum::Item ZKClimbSurfaceModifierClass_ModeItems[] = {
    {ZKClimbSurfaceModifier::CM_MODE_OFF, "CM_MODE_OFF"},
    {ZKClimbSurfaceModifier::CM_MODE_ARRIVED, "CM_MODE_ARRIVED"},
    {ZKClimbSurfaceModifier::CM_MODE_JUST_ARRIVED, "CM_MODE_JUST_ARRIVED"},
    {ZKClimbSurfaceModifier::CM_MODE_CLIMBING, "CM_MODE_CLIMBING"}};
// The 4 is the length of the item list. The climbState member is described as a plain TYPE_INT16
// and does not point here, so the mode names are reached through the class's enum list.
constexpr hkClassEnum ZKClimbSurfaceModifierClass_Enums[] = {
    {"Mode", ZKClimbSurfaceModifierClass_ModeItems, 4}};

// Position matters: entry n here belongs to entry n of the offsets table further down. Offsets
// come from member pointers, so reordering fields in the header needs no change here, while a
// renamed field fails to compile. Fields marked SERIALIZE_IGNORED, such as the spline pointer and
// the contact results, are working state that the node builds as it runs. The std::vector fields
// appear as TYPE_ARRAY with a void element type, so the table says nothing of their elements. The
// private m_controlPoints has no entry.
hkClassMember const ZKClimbSurfaceModifierClass_Members[] = {
    {"leftRearFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_leftRearFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"rightRearFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_rightRearFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"leftFrontFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_leftFrontFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"rightFrontFootIndex", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_rightFrontFootIndex), 0, nullptr,
     &ZKNodeReflection::kBoneIndex},
    {"override", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_override), 0, nullptr, nullptr},
    {"raycastDistanceDown", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_raycastDistanceDown), 0, nullptr, nullptr},
    {"collisionFilterInfo", nullptr, hkClassMember::TYPE_UINT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_collisionFilterInfo), 0, nullptr, nullptr},
    {"climbRadius", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbRadius), 0, nullptr, nullptr},
    {"climbSpeed", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbSpeed), 0, nullptr, nullptr},
    {"climbOrigin", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbOrigin), 0, nullptr, nullptr},
    {"climbTarget", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbTarget), 0, nullptr, nullptr},
    {"climbArrivedEvent", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbArrivedEvent), 0, nullptr, &ZKNodeReflection::kEventId},
    {"climbDirection", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbDirection), 0, nullptr, &ZKNodeReflection::kOutput},
    {"inContact", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_inContact), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"feetMS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_feetMS), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"surfaceNormalsWS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_surfaceNormalsWS), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"surfacePositionsWS", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_surfacePositionsWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"meanSurfaceNormalWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_meanSurfaceNormalWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"meanSurfacePointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_meanSurfacePointWS), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"spline", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_spline), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"t", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_t), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"dt", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_dt), 0, nullptr, nullptr},
    {"wayPoints3D", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_wayPoints3D), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"climbState", nullptr, hkClassMember::TYPE_INT16, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_climbState), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"validPlan", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKClimbSurfaceModifier::m_validPlan), 0, nullptr, nullptr},
};

// A compact record holding just the settings that have a listed default. Its layout is independent
// of the node's, which is why the offsets table measures into this struct and not into
// ZKClimbSurfaceModifier.
struct ZKClimbSurfaceModifierDefaults
{
    // The four foot indices default to -1, which the shared helpers treat as no bone: isBoneInPose
    // rejects a negative index.
    hkInt16 m_leftRearFootIndex;
    hkInt16 m_rightRearFootIndex;
    hkInt16 m_leftFrontFootIndex;
    hkInt16 m_rightFrontFootIndex;
    // From here to climbSpeed the values repeat the member initializers in the header; change both
    // together, or a node built in code and the reflected defaults will disagree.
    hkReal m_raycastDistanceDown;
    hkUint32 m_collisionFilterInfo;
    hkReal m_climbRadius;
    hkReal m_climbSpeed;
    // A default of -1 means no event: ZKCommonUtils::sendEvent drops it without a report.
    hkInt32 m_climbArrivedEvent;
};
// The values are matched to fields by position: four bone indices, 0.1 ray distance, filter 3,
// radius 0.5, speed 0.1, event -1. Swapping the radius and speed fields in the struct alone would
// still compile and silently exchange their defaults.
constexpr ZKClimbSurfaceModifierDefaults ZKClimbSurfaceModifier_Default = {-1, -1,   -1,   -1, 0.1f,
                                                                           3,  0.5f, 0.1f, -1};
// One entry per row of the member table, in the same order, with -1 where the defaults record has
// no value. For example, the fifth entry is -1 because override has no default here, and the sixth
// leads to raycastDistanceDown. A member inserted in the table without an entry here would shift
// the defaults of those after it onto the wrong members.
constexpr int ZKClimbSurfaceModifier_DefaultOffsets[] = {
    offsetof(ZKClimbSurfaceModifierDefaults, m_leftRearFootIndex),
    offsetof(ZKClimbSurfaceModifierDefaults, m_rightRearFootIndex),
    offsetof(ZKClimbSurfaceModifierDefaults, m_leftFrontFootIndex),
    offsetof(ZKClimbSurfaceModifierDefaults, m_rightFrontFootIndex),
    -1,
    offsetof(ZKClimbSurfaceModifierDefaults, m_raycastDistanceDown),
    offsetof(ZKClimbSurfaceModifierDefaults, m_collisionFilterInfo),
    offsetof(ZKClimbSurfaceModifierDefaults, m_climbRadius),
    offsetof(ZKClimbSurfaceModifierDefaults, m_climbSpeed),
    -1,
    -1,
    offsetof(ZKClimbSurfaceModifierDefaults, m_climbArrivedEvent),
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

// The 25 must equal the number of rows in the member table and the 1 the number of enums, since
// the arrays are passed as bare pointers that carry no length. The address of this object also
// serves as the class's identity: collectClimbModifier compares against it to recognise the node.
hkClass const ZKClimbSurfaceModifierClass("ZKClimbSurfaceModifier", &hkbModifierClass,
                                          sizeof(ZKClimbSurfaceModifier), ZKClimbSurfaceModifierClass_Members,
                                          25, 0, 0, ZKClimbSurfaceModifierClass_Enums, 1,
                                          &ZKClimbSurfaceModifier_Default,
                                          ZKClimbSurfaceModifier_DefaultOffsets, nullptr, true);
// Binds the class name to the C++ type through typeid, together with the template functions
// instantiated for this exact type, so a derived node would need a type info of its own.
hkTypeInfo const ZKClimbSurfaceModifierTypeInfo(
    "ZKClimbSurfaceModifier", &ZKNodeReflection::finishLoadedObject<ZKClimbSurfaceModifier>,
    &ZKNodeReflection::cleanupLoadedObject<ZKClimbSurfaceModifier>, &typeid(ZKClimbSurfaceModifier));
