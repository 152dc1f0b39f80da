/*
 * Describes ZKEnergyModifier to the reflection system: its members with their types and offsets,
 * the default values, and the functions that finish and clean up a loaded object. The member table
 * and the default offsets are parallel arrays, matched by position, and the class record joins
 * them to the base class.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The first four entries are settings; the last four are run-time state, marked SERIALIZE_IGNORED.
// The reflected name "enable" stands for m_enableGaits, so the two names are not interchangeable.
hkClassMember const ZKEnergyModifierClass_Members[] = {
    {"thresholds", &ZKThresholdClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKEnergyModifier::m_thresholds), 0, nullptr, &ZKNodeReflection::kNotVariable},
    {"energy", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_energy), 0, nullptr, nullptr},
    {"minTimeBetweenTransitions", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_minTimeBetweenTransitions), 0, nullptr, nullptr},
    {"enable", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_enableGaits), 0, nullptr, nullptr},
    {"currentGaitIndex", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_currentGaitIndex), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"elapsedTimeSinceTransition", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_elapsedTimeSinceTransition), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"timestep", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_timestep), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"isActiveFlag", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKEnergyModifier::m_isActiveFlag), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// These values repeat the member initialisers in the class, so a change to one needs the same
// change to the other.
struct ZKEnergyModifierDefaults
{
    hkReal m_minTimeBetweenTransitions;
    bool m_enableGaits;
};
constexpr ZKEnergyModifierDefaults ZKEnergyModifier_Default = {0.5f, true};
// An entry of -1 means no default is given here. Zero could not serve for that, since it is the
// real offset of m_minTimeBetweenTransitions.
constexpr int ZKEnergyModifier_DefaultOffsets[] = {
    -1,
    -1,
    offsetof(ZKEnergyModifierDefaults, m_minTimeBetweenTransitions),
    offsetof(ZKEnergyModifierDefaults, m_enableGaits),
    -1,
    -1,
    -1,
    -1};

// The literal 8 is the length of the member table and has to follow it when a member is added or
// removed.
hkClass const ZKEnergyModifierClass("ZKEnergyModifier", &hkbModifierClass, sizeof(ZKEnergyModifier),
                                    ZKEnergyModifierClass_Members, 8, 0, 0, nullptr, 0,
                                    &ZKEnergyModifier_Default, ZKEnergyModifier_DefaultOffsets, nullptr,
                                    true);
hkTypeInfo const ZKEnergyModifierTypeInfo("ZKEnergyModifier",
                                          &ZKNodeReflection::finishLoadedObject<ZKEnergyModifier>,
                                          &ZKNodeReflection::cleanupLoadedObject<ZKEnergyModifier>,
                                          &typeid(ZKEnergyModifier));
