/*
 * Holds the reflection data of the ragdoll speed trigger: its member table, the default values of
 * its settings, and the class record and type info that join them. The settings come first in the
 * table and have defaults; the running state follows, is marked as ignored by serialization and
 * has none. The offset list runs parallel to the member table, so the two must change together.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKRagdollSpeedTrigger.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The published name "enable" stands for m_enableTrigger. The event entry carries the shared event
// id attribute, which sets it apart from a plain integer. m_firstModify has no entry, so nothing
// that works from this table sees it; activate sets it.
hkClassMember const ZKRagdollSpeedTriggerClass_Members[] = {
    {"minSpeedThreshold", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_minSpeedThreshold), 0, nullptr, nullptr},
    {"eventWhenUnderMinThreshold", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_eventWhenUnderMinThreshold), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"minTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_minTime), 0, nullptr, nullptr},
    {"enable", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_enableTrigger), 0, nullptr, nullptr},
    {"elapsedTimeSinceActivation", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_elapsedTimeSinceActivation), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"elapsedTimeSinceEventSent", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_elapsedTimeSinceEventSent), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"timestep", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_timestep), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"oldPosition", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_oldPosition), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"avgSpeed", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKRagdollSpeedTrigger::m_avgSpeed), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// Mirrors the types of the four settings, in table order. It is a separate layout, so the offsets
// below do not apply to the node itself.
struct ZKRagdollSpeedTriggerDefaults
{
    hkReal m_minSpeedThreshold;
    hkInt32 m_eventWhenUnderMinThreshold;
    hkReal m_minTime;
    bool m_enableTrigger;
};
// These values repeat the initializers in the class and have to be kept equal to them. The -1 here
// is the event id for which sendEvent does nothing.
constexpr ZKRagdollSpeedTriggerDefaults ZKRagdollSpeedTrigger_Default = {0.1f, -1, 0.5f, true};
// One entry per member: four offsets for the settings, then six times -1 for the state members,
// which have no default. Unlike the -1 above, this one is a marker and not a value.
constexpr int ZKRagdollSpeedTrigger_DefaultOffsets[] = {
    offsetof(ZKRagdollSpeedTriggerDefaults, m_minSpeedThreshold),
    offsetof(ZKRagdollSpeedTriggerDefaults, m_eventWhenUnderMinThreshold),
    offsetof(ZKRagdollSpeedTriggerDefaults, m_minTime),
    offsetof(ZKRagdollSpeedTriggerDefaults, m_enableTrigger),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The 10 is the length of both the member table and the offset list, written by hand.
hkClass const ZKRagdollSpeedTriggerClass("ZKRagdollSpeedTrigger", &hkbModifierClass,
                                         sizeof(ZKRagdollSpeedTrigger), ZKRagdollSpeedTriggerClass_Members,
                                         10, 0, 0, nullptr, 0, &ZKRagdollSpeedTrigger_Default,
                                         ZKRagdollSpeedTrigger_DefaultOffsets, nullptr, true);
// The shared node templates build and destroy a loaded trigger.
hkTypeInfo const ZKRagdollSpeedTriggerTypeInfo("ZKRagdollSpeedTrigger",
                                               &ZKNodeReflection::finishLoadedObject<ZKRagdollSpeedTrigger>,
                                               &ZKNodeReflection::cleanupLoadedObject<ZKRagdollSpeedTrigger>,
                                               &typeid(ZKRagdollSpeedTrigger));
