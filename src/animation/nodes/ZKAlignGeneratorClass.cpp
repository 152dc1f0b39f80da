/*
 * Describes ZKAlignGenerator to the reflection system as static data. A member table gives the
 * fields' names, types and offsets, a defaults struct holds values for some of the settings, and
 * an offset array ties the two together row by row. The class object gathers these with the node's
 * size and parent, and the type info adds the functions that finish and clean up a loaded object.
 * Table, offset array and member count are kept in step by hand, so a new field needs a change in
 * all three.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKAlignGenerator.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The first seven rows are settings and carry no flags; the eleven after them are run-time state,
// marked SERIALIZE_IGNORED. Fields inherited from ZKSampleGeneratorBase, such as m_generator, are
// listed here too, since the class object names hkbGeneratorClass as its parent. The names are
// plain strings, independent of the C++ fields: samplesValid maps to m_useAnimationData, and
// renaming a field does not rename its row.
hkClassMember const ZKAlignGeneratorClass_Members[] = {
    {"generator", &hkbGeneratorClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKAlignGenerator::m_generator), 0, nullptr, nullptr},
    {"eventWhenDone", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_eventWhenDone), 0, nullptr, &ZKNodeReflection::kEventId},
    {"targetPointWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_targetPointWS), 0, nullptr, nullptr},
    {"acceptableErr", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_acceptableErr), 0, nullptr, nullptr},
    {"equalizeTurns", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_equalizeTurns), 0, nullptr, nullptr},
    {"numSamples", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_numSamples), 0, nullptr, nullptr},
    {"characterForwardMS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_characterForwardMS), 0, nullptr, nullptr},
    {"samples", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_samples), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"durations", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_durations), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"elapsedTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_elapsedTime), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"timeSinceEventSent", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_timeSinceEventSent), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"currBlendWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_currBlendWeight), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"currBlendDuration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_currBlendDuration), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    // The samples are valid once the blend has been sampled.
    {"samplesValid", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_useAnimationData), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"maxAngularDisplacement", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_maxAngularDisplacement), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"done", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_done), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"angleToTarget", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKAlignGenerator::m_angleToTarget), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
};

// Holds just the settings that have a default; the generator array and the target point have none.
// Its layout need not follow the node's, because offsets into it are taken with offsetof.
struct ZKAlignGeneratorDefaults
{
    // At -1, update sends nothing when a cycle ends on the target, as it tests for a value above
    // -1 there.
    hkInt32 m_eventWhenDone;
    // In degrees, and compared strictly: at 5, a target 4 degrees off counts as faced, while one
    // exactly 5 degrees off does not by its angle alone.
    hkReal m_acceptableErr;
    bool m_equalizeTurns;
    hkInt32 m_numSamples;
    hkVector4 m_characterForwardMS;
};
// The values go by position, so reordering the struct's fields means reordering these as well.
constexpr ZKAlignGeneratorDefaults ZKAlignGenerator_Default = {-1, 5.0f, true, 16, {0.0f, 0.0f, 1.0f, 0.0f}};
// One entry per row of the member table, in the same order. -1 marks a row without a default; 0
// could not, because it is the real offset of m_eventWhenDone. The fourth entry, for
// acceptableErr, thus leads to 5.0, and the eleven state rows at the end hold -1.
constexpr int ZKAlignGenerator_DefaultOffsets[] = {-1,
                                                   offsetof(ZKAlignGeneratorDefaults, m_eventWhenDone),
                                                   -1,
                                                   offsetof(ZKAlignGeneratorDefaults, m_acceptableErr),
                                                   offsetof(ZKAlignGeneratorDefaults, m_equalizeTurns),
                                                   offsetof(ZKAlignGeneratorDefaults, m_numSamples),
                                                   offsetof(ZKAlignGeneratorDefaults, m_characterForwardMS),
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

// The 18 is the length of both the member table and the offset array. ZKAlignGenerator::clone uses
// this object from another source file, so an extern declaration has to come before it: a const
// object at namespace scope is otherwise local to its file.
hkClass const ZKAlignGeneratorClass("ZKAlignGenerator", &hkbGeneratorClass, sizeof(ZKAlignGenerator),
                                    ZKAlignGeneratorClass_Members, 18, 0, 0, nullptr, 0,
                                    &ZKAlignGenerator_Default, ZKAlignGenerator_DefaultOffsets, nullptr,
                                    true);
// The typeid object lives until the program ends, so its address can be kept.
hkTypeInfo const ZKAlignGeneratorTypeInfo("ZKAlignGenerator",
                                          &ZKNodeReflection::finishLoadedObject<ZKAlignGenerator>,
                                          &ZKNodeReflection::cleanupLoadedObject<ZKAlignGenerator>,
                                          &typeid(ZKAlignGenerator));
