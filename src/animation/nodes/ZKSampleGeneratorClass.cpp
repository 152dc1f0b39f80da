/*
 * Describes ZKSampleGenerator to the reflection system: which members it has, where they lie,
 * which are saved and what their defaults are. ZKSampleGenerator::clone passes the class record on
 * when it copies the authored members, so a setting missing from the table is unknown to that
 * copy. The member table, the offset table and the count given to the class record run in parallel
 * and have to be changed together.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKSampleGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The six settings come first without flags, followed by eight run-time members marked
// SERIALIZE_IGNORED. The event timer and the previous error have no entries because they are
// stored at the end of m_durations, which is itself ignored. The eventWhenDone entry also carries
// the kEventId attribute, which sets it apart from the plain integer numSamples.
hkClassMember const ZKSampleGeneratorClass_Members[] = {
    {"generator", &hkbGeneratorClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKSampleGenerator::m_generator), 0, nullptr, nullptr},
    {"eventWhenDone", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_eventWhenDone), 0, nullptr, &ZKNodeReflection::kEventId},
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_targetPointWS), 0, nullptr, nullptr},
    {"acceptableErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_acceptableErr), 0, nullptr, nullptr},
    {"numSamples", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_numSamples), 0, nullptr, nullptr},
    {"characterForwardMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_characterForwardMS), 0, nullptr, nullptr},
    {"samples", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_samples), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"durations", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_durations), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"elapsedTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_elapsedTime), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"currBlendWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_currBlendWeight), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"currBlendDuration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_currBlendDuration), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"useAnimationData", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_useAnimationData), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"done", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_done), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSampleGenerator::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// A small block for default values alone, separate from the node's own layout. The target point is
// left out, as it has no default here.
struct ZKSampleGeneratorDefaults
{
    hkInt32 m_eventWhenDone;
    hkReal m_acceptableErr;
    hkInt32 m_numSamples;
    hkVector4 m_characterForwardMS;
};
// The same values as the initialisers in ZKSampleGeneratorBase, given in the order of the fields
// above. An edit to one place needs the same edit in the other, so that described and constructed
// nodes start out alike.
constexpr ZKSampleGeneratorDefaults ZKSampleGenerator_Default = {-1, 5.0f, 16, {0.0f, 0.0f, 1.0f, 0.0f}};
// One entry for each table row, in the same order. Row 1, eventWhenDone, leads to -1 as its
// default value, whereas a -1 in this list itself means that the row has no default, as for
// generator in row 0 and all the run-time rows from 6 on.
constexpr int ZKSampleGenerator_DefaultOffsets[] = {-1,
                                                    offsetof(ZKSampleGeneratorDefaults, m_eventWhenDone),
                                                    -1,
                                                    offsetof(ZKSampleGeneratorDefaults, m_acceptableErr),
                                                    offsetof(ZKSampleGeneratorDefaults, m_numSamples),
                                                    offsetof(ZKSampleGeneratorDefaults, m_characterForwardMS),
                                                    -1,
                                                    -1,
                                                    -1,
                                                    -1,
                                                    -1,
                                                    -1,
                                                    -1,
                                                    -1};

// 14 counts the rows of the member table and must follow any change to it. The size is that of the
// complete node, including what it inherits, and the inherited settings appear in this table
// because the parent named is hkbGeneratorClass.
hkClass const ZKSampleGeneratorClass("ZKSampleGenerator", &hkbGeneratorClass, sizeof(ZKSampleGenerator),
                                     ZKSampleGeneratorClass_Members, 14, 0, 0, nullptr, 0,
                                     &ZKSampleGenerator_Default, ZKSampleGenerator_DefaultOffsets, nullptr,
                                     true);
// Ties the name used in the class record to the C++ type and to the functions that finish and
// clean up a loaded object of that type. All four arguments have to refer to the same class.
hkTypeInfo const ZKSampleGeneratorTypeInfo("ZKSampleGenerator",
                                           &ZKNodeReflection::finishLoadedObject<ZKSampleGenerator>,
                                           &ZKNodeReflection::cleanupLoadedObject<ZKSampleGenerator>,
                                           &typeid(ZKSampleGenerator));
