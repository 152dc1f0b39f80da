/*
 * Describes ZKPickBestGenerator to the reflection system, so that its fields can be found by name,
 * type and byte offset and given default values. The member table, the defaults struct and the
 * offset table feed one hkClass object, while a separate type info object supplies the functions
 * that finish and clean up a loaded instance. The member table and the offset table are parallel,
 * so a position in one refers to the same member in the other. Adding, removing or moving a row
 * therefore means changing both tables and the count handed to hkClass together.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKPickBestGenerator.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// Offsets are taken from member pointers, so reordering fields in the class does not break a row,
// but renaming or retyping a field has to be mirrored here. Playback state such as the elapsed
// time and the done flag is marked SERIALIZE_IGNORED. The currentGeneratorIndex row is not, so its
// value can come from a file and may lie outside the children.
hkClassMember const ZKPickBestGeneratorClass_Members[] = {
    {"generators", &hkbGeneratorClass, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_POINTER,
     hkbMemberOffset(&ZKPickBestGenerator::m_generators), 0, nullptr, nullptr},
    {"eventWhenDone", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_eventWhenDone), 0, nullptr, &ZKNodeReflection::kEventId},
    {"scorePosition", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_scorePosition), 0, nullptr, nullptr},
    {"targetPosition", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_targetPosition), 0, nullptr, nullptr},
    {"maxErrDist", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_maxErrDist), 0, nullptr, nullptr},
    {"acceptableErrDist", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_acceptableErrDist), 0, nullptr, nullptr},
    {"scoreDirection", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_scoreDirection), 0, nullptr, nullptr},
    {"useDirectionToTarget", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_useDirectionToTarget), 0, nullptr, nullptr},
    {"targetDirection", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_targetDirection), 0, nullptr, nullptr},
    {"maxErrDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_maxErrDegrees), 0, nullptr, nullptr},
    {"acceptableErrDegrees", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_acceptableErrDegrees), 0, nullptr, nullptr},
    {"directionWeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_directionWeight), 0, nullptr, nullptr},
    {"characterForward", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_characterForward), 0, nullptr, nullptr},
    {"selectedGeneratorIndex", nullptr, hkClassMember::TYPE_INT8, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_selectedGeneratorIndex), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"elapsedTime", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_elapsedTime), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"duration", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_duration), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"done", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_done), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"eventSent", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_eventSent), hkClassMember::SERIALIZE_IGNORED, nullptr, nullptr},
    {"currentGeneratorIndex", nullptr, hkClassMember::TYPE_INT8, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKPickBestGenerator::m_currentGeneratorIndex), 0, nullptr, nullptr},
};

// Holds just the members that have a default listed; the offset table points into this layout.
struct ZKPickBestGeneratorDefaults
{
    // As the first field this has offset 0, so 0 is a real entry in the offset table and a member
    // without a default needs -1 instead.
    hkInt32 m_eventWhenDone;
    bool m_scorePosition;
    hkReal m_maxErrDist;
    hkReal m_acceptableErrDist;
    hkReal m_maxErrDegrees;
    hkReal m_acceptableErrDegrees;
    hkReal m_directionWeight;
    hkVector4 m_characterForward;
};
// The values follow the field order of the struct and repeat the initialisers in the class. Change
// both together, or the reflected defaults will differ from those of an object built in code.
constexpr ZKPickBestGeneratorDefaults ZKPickBestGenerator_Default = {
    -1, true, 100.0f, 1.0f, 90.0f, 10.0f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}};
// Holds one entry per row of the member table. The fourth is -1 because targetPosition has no
// default here, and the fifth leads to maxErrDist. The six closing entries of -1 stand for
// selectedGeneratorIndex through currentGeneratorIndex.
constexpr int ZKPickBestGenerator_DefaultOffsets[] = {
    -1,
    offsetof(ZKPickBestGeneratorDefaults, m_eventWhenDone),
    offsetof(ZKPickBestGeneratorDefaults, m_scorePosition),
    -1,
    offsetof(ZKPickBestGeneratorDefaults, m_maxErrDist),
    offsetof(ZKPickBestGeneratorDefaults, m_acceptableErrDist),
    -1,
    -1,
    -1,
    offsetof(ZKPickBestGeneratorDefaults, m_maxErrDegrees),
    offsetof(ZKPickBestGeneratorDefaults, m_acceptableErrDegrees),
    offsetof(ZKPickBestGeneratorDefaults, m_directionWeight),
    offsetof(ZKPickBestGeneratorDefaults, m_characterForward),
    -1,
    -1,
    -1,
    -1,
    -1,
    -1};

// The 19 is written by hand and must equal the number of rows in both tables.
hkClass const ZKPickBestGeneratorClass("ZKPickBestGenerator", &hkbGeneratorClass, sizeof(ZKPickBestGenerator),
                                       ZKPickBestGeneratorClass_Members, 19, 0, 0, nullptr, 0,
                                       &ZKPickBestGenerator_Default, ZKPickBestGenerator_DefaultOffsets,
                                       nullptr, true);
hkTypeInfo const ZKPickBestGeneratorTypeInfo("ZKPickBestGenerator",
                                             &ZKNodeReflection::finishLoadedObject<ZKPickBestGenerator>,
                                             &ZKNodeReflection::cleanupLoadedObject<ZKPickBestGenerator>,
                                             &typeid(ZKPickBestGenerator));
