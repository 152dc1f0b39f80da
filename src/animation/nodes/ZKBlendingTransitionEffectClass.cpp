/*
 * Describes the blending transition effect to the reflection system as static data. The member
 * table gives each field's name, type and offset and points flag and enum fields at their item
 * tables, while a small defaults struct and a parallel offset table supply starting values for
 * some members. The class object gathers these tables with their counts, and the type info object
 * adds the load and cleanup functions. Tables are matched by position, so a moved or added member
 * must be changed in each of them.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKBlendingTransitionEffect.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbBlendCurveUtils.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// These values are bits of one field, so they combine: a stored 3 is 1 + 2, both
// FLAG_IGNORE_FROM_WORLD_FROM_MODEL and FLAG_SYNC.
constexpr hkClassEnum::Item ZKBlendingTransitionEffectClass_FlagItems[] = {
    {ZKBlendingTransitionEffect::FLAG_NONE, "FLAG_NONE"},
    {ZKBlendingTransitionEffect::FLAG_IGNORE_FROM_WORLD_FROM_MODEL, "FLAG_IGNORE_FROM_WORLD_FROM_MODEL"},
    {ZKBlendingTransitionEffect::FLAG_SYNC, "FLAG_SYNC"}};
// Unlike the flags, these values are alternatives and are not combined, which is why endMode is
// listed below as TYPE_ENUM and not TYPE_FLAGS.
constexpr hkClassEnum::Item ZKBlendingTransitionEffectClass_EndModeItems[] = {
    {ZKBlendingTransitionEffect::END_MODE_NONE, "END_MODE_NONE"},
    {ZKBlendingTransitionEffect::END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR,
     "END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR"},
    {ZKBlendingTransitionEffect::END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR,
     "END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR"}};
// The member table takes element 0 for flags and element 1 for endMode, so the order is fixed.
// Each 3 is the hand-written length of its item array and must grow with it.
constexpr hkClassEnum ZKBlendingTransitionEffectClass_Enums[] = {
    {"ZKFlagBits", ZKBlendingTransitionEffectClass_FlagItems, 3},
    {"EndMode", ZKBlendingTransitionEffectClass_EndModeItems, 3}};
// The kit's blend curves, named as files give them.
constexpr hkClassEnum::Item ZKBlendingTransitionEffectClass_BlendCurveItems[] = {
    {hkbBlendCurveUtils::BLEND_CURVE_SMOOTH, "BLEND_CURVE_SMOOTH"},
    {hkbBlendCurveUtils::BLEND_CURVE_LINEAR, "BLEND_CURVE_LINEAR"},
    {hkbBlendCurveUtils::BLEND_CURVE_LINEAR_TO_SMOOTH, "BLEND_CURVE_LINEAR_TO_SMOOTH"},
    {hkbBlendCurveUtils::BLEND_CURVE_SMOOTH_TO_LINEAR, "BLEND_CURVE_SMOOTH_TO_LINEAR"}};
// Kept out of the array above because its values come from hkbBlendCurveUtils, not from the effect
// class. The blendCurve member points straight at it, and the class object's enum count leaves it
// out.
constexpr hkClassEnum
    ZKBlendingTransitionEffectClass_BlendCurve("BlendCurve", ZKBlendingTransitionEffectClass_BlendCurveItems,
                                               4);

using ZKBlendingTransitionEffectClassSelf = ZKBlendingTransitionEffect;

// The default offsets further down are paired with these rows by position. Rows marked
// SERIALIZE_IGNORED hold run-time state such as the generators, the timers and the cached vectors;
// the start position, the start direction and ribcageOffset sit among them without that mark. For
// flags and enums the second type is the storage type and must match the field, as TYPE_UINT16
// does for the hkUint16 m_flags.
hkClassMember const ZKBlendingTransitionEffectClass_Members[] = {
    {"duration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_duration), 0, nullptr, nullptr},
    {"toGeneratorStartTimeFraction", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_toGeneratorStartTimeFraction), 0, nullptr,
     nullptr},
    {"flags", nullptr, hkClassMember::TYPE_FLAGS, hkClassMember::TYPE_UINT16,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_flags), 0,
     &ZKBlendingTransitionEffectClass_Enums[0], nullptr},
    {"endMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_endMode), 0,
     &ZKBlendingTransitionEffectClass_Enums[1], nullptr},
    {"blendCurve", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_blendCurve), 0,
     &ZKBlendingTransitionEffectClass_BlendCurve, nullptr},
    {"endPositionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_endPositionWS), 0, nullptr, nullptr},
    {"endDirectionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_endDirectionWS), 0, nullptr, nullptr},
    {"enableInterpolatePosition", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_enableInterpolatePosition), 0, nullptr, nullptr},
    {"enableInterpolateDirection", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_enableInterpolateDirection), 0, nullptr,
     nullptr},
    {"fromGenerator", &hkbGeneratorClass, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_STRUCT,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_fromGenerator), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"toGenerator", &hkbGeneratorClass, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_STRUCT,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_toGenerator), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"timeRemaining", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_timeRemaining), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"timeInTransition", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_timeInTransition),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"isClone", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_isClone), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"applySelfTransition", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_applySelfTransition),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"firstFrameInTransition", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_firstFrameInTransition),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"startPositionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_startPositionWS), 0, nullptr, nullptr},
    {"startDirectionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_startDirectionWS), 0, nullptr, nullptr},
    {"cachedStartPositionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_cachedStartPositionWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"cachedStartDirectionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_cachedStartDirectionWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"cachedEndPositionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_cachedEndPositionWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"cachedEndDirectionWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_cachedEndDirectionWS),
     hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"ribcageOffset", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKBlendingTransitionEffectClassSelf::m_ribcageOffset), 0, nullptr, nullptr},
};

// Holds values for seven of the members, not an image of the whole node. Its fields need the types
// of the members they stand for, and it must suit offsetof, which the offset table applies to it.
struct ZKBlendingTransitionEffectDefaults
{
    hkUint16 m_flags;
    hkInt8 m_endMode;
    hkInt8 m_blendCurve;
    hkVector4 m_endPositionWS;
    hkVector4 m_endDirectionWS;
    hkVector4 m_startPositionWS;
    hkVector4 m_startDirectionWS;
};
// Filled by position, so the values follow the field order of the struct. Swapping two fields of
// the same type there would still compile and silently swap their defaults. Both directions start
// as the unit +z axis, as in the class itself.
constexpr ZKBlendingTransitionEffectDefaults ZKBlendingTransitionEffect_Default = {0,
                                                                                   0,
                                                                                   0,
                                                                                   {0.0f, 0.0f, 0.0f, 0.0f},
                                                                                   {0.0f, 0.0f, 1.0f, 0.0f},
                                                                                   {0.0f, 0.0f, 0.0f, 0.0f},
                                                                                   {0.0f, 0.0f, 1.0f, 0.0f}};
// One entry for each of the 23 member rows, in the same order. A -1 marks a member with no value
// in the defaults struct; other entries are byte offsets into that struct, not into the node.
// Counting from 0, entries 2 to 6 run from flags to endDirectionWS, 7 to 15 are -1, 16 and 17 are
// the start position and direction, and the last five are -1.
constexpr int ZKBlendingTransitionEffect_DefaultOffsets[] = {
    -1,
    -1,
    offsetof(ZKBlendingTransitionEffectDefaults, m_flags),
    offsetof(ZKBlendingTransitionEffectDefaults, m_endMode),
    offsetof(ZKBlendingTransitionEffectDefaults, m_blendCurve),
    offsetof(ZKBlendingTransitionEffectDefaults, m_endPositionWS),
    offsetof(ZKBlendingTransitionEffectDefaults, m_endDirectionWS),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    offsetof(ZKBlendingTransitionEffectDefaults, m_startPositionWS),
    offsetof(ZKBlendingTransitionEffectDefaults, m_startDirectionWS),
    -1,
    -1,
    -1,
    -1,
    -1};

// The 23 and the 2 are the lengths of the member and enum arrays and must be kept in step by hand.
// Inherited members are not in the table; the parent class object passed here stands for them.
hkClass const ZKBlendingTransitionEffectClass("ZKBlendingTransitionEffect", &hkbTransitionEffectClass,
                                              sizeof(ZKBlendingTransitionEffect),
                                              ZKBlendingTransitionEffectClass_Members, 23, 0, 4,
                                              ZKBlendingTransitionEffectClass_Enums, 2,
                                              &ZKBlendingTransitionEffect_Default,
                                              ZKBlendingTransitionEffect_DefaultOffsets, nullptr, true);
// Both function templates are instantiated for this exact type, not for a base class. The typeid
// address stays valid for the whole run, since type_info objects have static storage duration.
hkTypeInfo const ZKBlendingTransitionEffectTypeInfo(
    "ZKBlendingTransitionEffect", &ZKNodeReflection::finishLoadedObject<ZKBlendingTransitionEffect>,
    &ZKNodeReflection::cleanupLoadedObject<ZKBlendingTransitionEffect>, &typeid(ZKBlendingTransitionEffect));
