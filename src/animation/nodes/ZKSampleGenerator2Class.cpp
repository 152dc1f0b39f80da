/*
 * Describes ZKSampleGenerator2 to the reflection system through a member table, a block of default
 * values and the class and type records built from them. The node's clone method hands this class
 * record to the copying of authored members, so the table affects cloning as well as loading. The
 * table, the default offsets and the member count in the class record must agree: a member added
 * to one has to be added to the others at the same position.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKSampleGenerator2.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The first six entries carry no flags and are the authored settings; the eleven after them are
// marked SERIALIZE_IGNORED because they hold state that activate and update work out at run time.
// The offsets come from member pointers, so reordering the fields in the class needs no edit here,
// while renaming one does. The generator entry is an array of pointers and therefore also names
// the class of its elements.
hkClassMember const ZKSampleGenerator2Class_Members[] = {
    {"generator", &hkbGeneratorClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKSampleGenerator2::m_generator), 0, nullptr, nullptr},
    {"eventWhenDone", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_eventWhenDone), 0, nullptr, &ZKNodeReflection::kEventId},
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_targetPointWS), 0, nullptr, nullptr},
    {"acceptableErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_acceptableErr), 0, nullptr, nullptr},
    {"numSamples", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_numSamples), 0, nullptr, nullptr},
    {"characterForwardMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_characterForwardMS), 0, nullptr, nullptr},
    {"samples", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_samples), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"durations", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_durations), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"elapsedTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_elapsedTime), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"currBlendWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_currBlendWeight), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"currBlendDuration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_currBlendDuration), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"slowDownBlendTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_slowDownBlendTime), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"prevError", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_prevError), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"timeSinceEventSent", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_timeSinceEventSent), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"useAnimationData", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_useAnimationData), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"done", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_done), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator2::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// Holds only the members that have a default. Its layout is its own and need not follow the
// node's, since it is reached through the offsets below.
struct ZKSampleGenerator2Defaults
{
    hkInt32 m_eventWhenDone;
    hkReal m_acceptableErr;
    hkInt32 m_numSamples;
    hkVector4 m_characterForwardMS;
};
// These values repeat the member initialisers in ZKSampleGeneratorBase: no event, an acceptable
// error of 5, 16 samples and forward along +z. Change both places together, or the described
// defaults will differ from those of a newly constructed node.
constexpr ZKSampleGenerator2Defaults ZKSampleGenerator2_Default = {-1, 5.0f, 16, {0.0f, 0.0f, 1.0f, 0.0f}};
// Entry i belongs to member i of the table, and -1 means that no default is given. Index 4 is
// numSamples and leads to the value 16; index 2 is targetPointWS and has none.
constexpr int ZKSampleGenerator2_DefaultOffsets[] = {
    -1,
    offsetof(ZKSampleGenerator2Defaults, m_eventWhenDone),
    -1,
    offsetof(ZKSampleGenerator2Defaults, m_acceptableErr),
    offsetof(ZKSampleGenerator2Defaults, m_numSamples),
    offsetof(ZKSampleGenerator2Defaults, m_characterForwardMS),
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

// 17 is the length of both the member table and the offset table. The parent given is
// hkbGeneratorClass, so the members inherited from ZKSampleGeneratorBase are listed in this table
// instead of in a record of their own.
hkClass const ZKSampleGenerator2Class("ZKSampleGenerator2", &hkbGeneratorClass, sizeof(ZKSampleGenerator2),
                                      ZKSampleGenerator2Class_Members, 17, 0, 0, nullptr, 0,
                                      &ZKSampleGenerator2_Default, ZKSampleGenerator2_DefaultOffsets, nullptr,
                                      true);
// The finish and cleanup functions are instantiated for this exact type, so they must name the
// same class as the typeid and the name string.
hkTypeInfo const ZKSampleGenerator2TypeInfo("ZKSampleGenerator2",
                                            &ZKNodeReflection::finishLoadedObject<ZKSampleGenerator2>,
                                            &ZKNodeReflection::cleanupLoadedObject<ZKSampleGenerator2>,
                                            &typeid(ZKSampleGenerator2));
