/*
 * Describes one gait band to the reflection system, so that its fields can be found by name, type
 * and offset. The member table, the stored defaults and the offsets into them meet in the hkClass,
 * while the type info adds the functions for finishing and cleaning up a loaded band. Members and
 * default offsets are matched by position and must be edited together.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKThreshold.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// No member is marked SERIALIZE_IGNORED, so the running values, such as numSamples, are described
// just like the settings. clipSpeedVariable is the one tagged as an output.
hkClassMember const ZKThresholdClass_Members[] = {
    {"event", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_event), 0, nullptr, &ZKNodeReflection::kEventId},
    {"threshold", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_threshold), 0, nullptr, nullptr},
    {"calcClipSpeed", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_calcClipSpeed), 0, nullptr, nullptr},
    {"clipSpeedMin", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_clipSpeedMin), 0, nullptr, nullptr},
    {"clipSpeedMax", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_clipSpeedMax), 0, nullptr, nullptr},
    {"clipSpeedVariable", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_clipSpeedVariable), 0, nullptr, &ZKNodeReflection::kOutput},
    {"avgLinearVel", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_avgLinearVel), 0, nullptr, nullptr},
    {"maxLinearVel", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_maxLinearVel), 0, nullptr, nullptr},
    {"maxAngVel", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_maxAngVel), 0, nullptr, nullptr},
    {"avgAngVel", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_avgAngVel), 0, nullptr, nullptr},
    {"numSamples", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKThreshold::m_numSamples), 0, nullptr, nullptr},
};

// Only the three fields with a non-zero default appear here. Their values must stay equal to the
// initialisers in ZKThreshold.
struct ZKThresholdDefaults
{
    hkInt32 m_event;
    bool m_calcClipSpeed;
    hkReal m_clipSpeedMax;
};
constexpr ZKThresholdDefaults ZKThreshold_Default = {-1, true, 1.0f};
// Eleven entries in member order, with -1 where no default is stored. offsetof accounts for
// padding: the bool sits at 4, right after the event id, and m_clipSpeedMax at 8 rather than 5.
constexpr int ZKThreshold_DefaultOffsets[] = {offsetof(ZKThresholdDefaults, m_event),
                                              -1,
                                              offsetof(ZKThresholdDefaults, m_calcClipSpeed),
                                              -1,
                                              offsetof(ZKThresholdDefaults, m_clipSpeedMax),
                                              -1,
                                              -1,
                                              -1,
                                              -1,
                                              -1,
                                              -1};

// The 11 must match both tables above. The band derives from hkReferencedObject, not from a node
// class, and has no enums, hence the null and 0.
hkClass const ZKThresholdClass("ZKThreshold", &hkReferencedObjectClass, sizeof(ZKThreshold),
                               ZKThresholdClass_Members, 11, 0, 0, nullptr, 0, &ZKThreshold_Default,
                               ZKThreshold_DefaultOffsets, nullptr, true);
hkTypeInfo const ZKThresholdTypeInfo("ZKThreshold", &ZKNodeReflection::finishLoadedObject<ZKThreshold>,
                                     &ZKNodeReflection::cleanupLoadedObject<ZKThreshold>,
                                     &typeid(ZKThreshold));
