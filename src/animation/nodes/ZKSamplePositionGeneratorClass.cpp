/*
 * Describes ZKSamplePositionGenerator to the reflection system, so that generic code can reach its
 * members by name, type and offset. The member table feeds the hkClass object, together with a
 * small struct of default values and a table of offsets into that struct. The type info object
 * beside it pairs the same class name with the functions that finish and clean up a loaded object.
 * Member table and offset table are matched by position, so an entry added, removed or moved in
 * one needs the same change in the other, and the count given to hkClass must follow.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKSamplePositionGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Settings come first with flag 0; from samples onwards the entries are run-time state marked
// SERIALIZE_IGNORED, since sampling and playback work these values out again. The offsets come
// from hkbMemberOffset and not offsetof because the node has virtual functions, and offsetof is
// only conditionally supported for such a class. The two event members carry the kEventId
// attribute, which sets them apart from plain integers such as numSamples.
hkClassMember const ZKSamplePositionGeneratorClass_Members[] = {
    {"generator", &hkbGeneratorClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_generator), 0, nullptr, nullptr},
    {"eventWhenDone", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_eventWhenDone), 0, nullptr, &ZKNodeReflection::kEventId},
    {"eventIfOutOfRange", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_eventIfOutOfRange), 0, nullptr,
     &ZKNodeReflection::kEventId},
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_targetPointWS), 0, nullptr, nullptr},
    {"acceptableErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_acceptableErr), 0, nullptr, nullptr},
    {"sampleAtPercentLocalTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_sampleAtPercentLocalTime), 0, nullptr, nullptr},
    {"numSamples", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_numSamples), 0, nullptr, nullptr},
    {"characterForwardMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_characterForwardMS), 0, nullptr, nullptr},
    {"mask", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_mask), 0, nullptr, nullptr},
    {"outOfRangeEpsilon", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_outOfRangeEpsilon), 0, nullptr, nullptr},
    {"scale", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_scale), 0, nullptr, nullptr},
    {"samples", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_samples), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"durations", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_durations), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"elapsedTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_elapsedTime), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"currBlendWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_currBlendWeight), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"currBlendDuration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_currBlendDuration), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"useAnimationData", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_useAnimationData), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"done", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_done), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"eventIfOutOfRangeSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_eventIfOutOfRangeSent), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"outOfRange", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKSamplePositionGenerator::m_outOfRange), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
};

// Holds only the settings that have a declared default. The generator array, the target point and
// the run-time state have no field here and are marked -1 in the offset table. Field types must
// equal those of the node, because the values are found by raw byte offset.
struct ZKSamplePositionGeneratorDefaults
{
    hkInt32 m_eventWhenDone;
    hkInt32 m_eventIfOutOfRange;
    hkReal m_acceptableErr;
    hkReal m_sampleAtPercentLocalTime;
    hkInt32 m_numSamples;
    hkVector4 m_characterForwardMS;
    hkVector4 m_mask;
    hkReal m_outOfRangeEpsilon;
    hkReal m_scale;
};
// These values repeat the member initialisers in the class declaration. Change both together, or a
// node built by its constructor will disagree with the defaults that reflection reports.
constexpr ZKSamplePositionGeneratorDefaults ZKSamplePositionGenerator_Default = {
    -1, -1, 5.0f, 1.0f, 16, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 0.0f}, 0.001f, 1.0f};
// One entry per row of the member table, in the same order: 20 in both. An entry is a byte offset
// into the defaults struct, or -1 for no default. Zero could not serve as that marker, because it
// is the real offset of m_eventWhenDone, the first field. For example, row 3 (targetPointWS) is
// -1, while row 4 (acceptableErr) leads to 5.0.
constexpr int ZKSamplePositionGenerator_DefaultOffsets[] = {
    -1,
    offsetof(ZKSamplePositionGeneratorDefaults, m_eventWhenDone),
    offsetof(ZKSamplePositionGeneratorDefaults, m_eventIfOutOfRange),
    -1,
    offsetof(ZKSamplePositionGeneratorDefaults, m_acceptableErr),
    offsetof(ZKSamplePositionGeneratorDefaults, m_sampleAtPercentLocalTime),
    offsetof(ZKSamplePositionGeneratorDefaults, m_numSamples),
    offsetof(ZKSamplePositionGeneratorDefaults, m_characterForwardMS),
    offsetof(ZKSamplePositionGeneratorDefaults, m_mask),
    offsetof(ZKSamplePositionGeneratorDefaults, m_outOfRangeEpsilon),
    offsetof(ZKSamplePositionGeneratorDefaults, m_scale),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The literal 20 is the length of the member table and is not derived from it: too small a number
// hides the last members, too large a one reads past the end. The parent class supplies the
// inherited members, so the table lists only what this node adds.
hkClass const ZKSamplePositionGeneratorClass("ZKSamplePositionGenerator", &hkbGeneratorClass,
                                             sizeof(ZKSamplePositionGenerator),
                                             ZKSamplePositionGeneratorClass_Members, 20, 0, 0, nullptr, 0,
                                             &ZKSamplePositionGenerator_Default,
                                             ZKSamplePositionGenerator_DefaultOffsets, nullptr, true);
// The name here must stay equal to the one given to hkClass, so that both objects speak of the
// same type.
hkTypeInfo const ZKSamplePositionGeneratorTypeInfo(
    "ZKSamplePositionGenerator", &ZKNodeReflection::finishLoadedObject<ZKSamplePositionGenerator>,
    &ZKNodeReflection::cleanupLoadedObject<ZKSamplePositionGenerator>, &typeid(ZKSamplePositionGenerator));
