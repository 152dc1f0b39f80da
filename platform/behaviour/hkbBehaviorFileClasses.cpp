/*
 * Describes the elements of a behaviour file as constant tables, so that generic code can fill the
 * plain record structs by member name. For each element kind a member table gives names, types and
 * byte offsets, and a class record ties it to the record's size, enums and default values. The
 * concrete node kinds name the shared node class as parent, so their own tables leave the name
 * out. The accessors at the end hand out references to these tables. Tables, counts and default
 * offsets are matched by position and have to be changed together.
 */
#include "behaviour/hkbBehaviorFileClasses.h"

#include "behaviour/hkbBehaviorGraphData.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "physkit/hkClass.h"

#include <cstddef>

namespace
{
using hkbFileMember = hkClassMember;

// The record structs don't derive from hkbNodeFileRecord in C++, so this offset fits the other
// node records only because each of them also starts with m_name. A field placed before it in one
// of them would send the inherited name to the wrong place.
constexpr hkClassMember kHkbNodeFileMembers[] = {
    {"name", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbNodeFileRecord, m_name)}};
constexpr hkClass kHkbNodeFileClass("hkbNode", nullptr, sizeof(hkbNodeFileRecord), kHkbNodeFileMembers, 1);

// The values come from the generator's own enum, so renumbering it needs no change here; a new
// mode needs an entry and a higher count below.
constexpr hkClassEnum::Item kHkbClipModes[] = {{hkbClipGenerator::MODE_SINGLE_PLAY, "MODE_SINGLE_PLAY"},
                                              {hkbClipGenerator::MODE_LOOPING, "MODE_LOOPING"},
                                              {hkbClipGenerator::MODE_USER_CONTROLLED, "MODE_USER_CONTROLLED"},
                                              {hkbClipGenerator::MODE_PING_PONG, "MODE_PING_PONG"}};
constexpr hkClassEnum kHkbClipEnums[] = {{"PlaybackMode", kHkbClipModes, 4}};
// The mode is an enum kept in one byte, and its second type has to agree with the hkInt8 field, or
// a write would touch the bytes beside it. localTime is ignored for storage but is still a member,
// so it takes a place in the count and in the default offsets.
constexpr hkClassMember kHkbClipFileMembers[] = {
    {"animationName", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbClipGeneratorFileRecord, m_animationName)},
    {"mode", nullptr, hkbFileMember::TYPE_ENUM, hkbFileMember::TYPE_INT8, offsetof(hkbClipGeneratorFileRecord, m_mode), 0,
     &kHkbClipEnums[0]},
    {"playbackSpeed", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID,
     offsetof(hkbClipGeneratorFileRecord, m_playbackSpeed)},
    {"localTime", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID,
     offsetof(hkbClipGeneratorFileRecord, m_localTime), hkbFileMember::SERIALIZE_IGNORED},
};
struct hkbClipFileDefaults
{
    hkInt8 m_mode;
    hkReal m_playbackSpeed;
};
// A clip element that gives neither mode nor playbackSpeed loops at speed 1.
constexpr hkbClipFileDefaults kHkbClipFileDefaults = {hkbClipGenerator::MODE_LOOPING, 1.0f};
// One entry per member, in the order of the member table: the byte offset of its default, or -1
// for none. Zero can't mean none, because mode's default sits at offset 0. offsetof also counts
// any padding between the one-byte mode and the speed.
constexpr int kHkbClipFileDefaultOffsets[] = {-1, offsetof(hkbClipFileDefaults, m_mode),
                                              offsetof(hkbClipFileDefaults, m_playbackSpeed), -1};
// The 4 counts the clip's own members without the inherited name, so a clip has five in all. The
// size is that of the whole record, name included.
constexpr hkClass kHkbClipFileClass("hkbClipGenerator", &kHkbNodeFileClass, sizeof(hkbClipGeneratorFileRecord),
                                    kHkbClipFileMembers, 4, 0, 0, kHkbClipEnums, 1, &kHkbClipFileDefaults,
                                    kHkbClipFileDefaultOffsets, nullptr, true);

constexpr hkClassEnum::Item kHkbBlenderFlags[] = {{hkbBlenderGenerator::FLAG_SYNC, "FLAG_SYNC"},
                                                 {hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND, "FLAG_PARAMETRIC_BLEND"}};
constexpr hkClassEnum kHkbBlenderEnums[] = {{"BlenderFlags", kHkbBlenderFlags, 2}};
// The flags are described as 32 bits wide to agree with the hkInt32 field, where the clip's mode
// takes 8.
constexpr hkClassMember kHkbBlenderFileMembers[] = {
    {"flags", nullptr, hkbFileMember::TYPE_FLAGS, hkbFileMember::TYPE_INT32, offsetof(hkbBlenderGeneratorFileRecord, m_flags),
     0, &kHkbBlenderEnums[0]},
    {"blendParameter", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID,
     offsetof(hkbBlenderGeneratorFileRecord, m_blendParameter)},
    {"minCyclicBlendParameter", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID,
     offsetof(hkbBlenderGeneratorFileRecord, m_minCyclicBlendParameter)},
    {"maxCyclicBlendParameter", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID,
     offsetof(hkbBlenderGeneratorFileRecord, m_maxCyclicBlendParameter)},
};
// Both default arguments are null: the class gives no fallback for the flags or the blend
// parameters, so a missing one gets no value from here.
constexpr hkClass kHkbBlenderFileClass("hkbBlenderGenerator", &kHkbNodeFileClass, sizeof(hkbBlenderGeneratorFileRecord),
                                       kHkbBlenderFileMembers, 4, 0, 0, kHkbBlenderEnums, 1, nullptr, nullptr, nullptr,
                                       true);

constexpr hkClassMember kHkbStateMachineFileMembers[] = {
    {"startStateId", nullptr, hkbFileMember::TYPE_INT32, hkbFileMember::TYPE_VOID,
     offsetof(hkbStateMachineFileRecord, m_startStateId)}};
constexpr hkClass kHkbStateMachineFileClass("hkbStateMachine", &kHkbNodeFileClass, sizeof(hkbStateMachineFileRecord),
                                            kHkbStateMachineFileMembers, 1, 0, 0, nullptr, 0, nullptr, nullptr,
                                            nullptr, true);

constexpr hkClassMember kHkbReferenceFileMembers[] = {
    {"behaviorName", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbBehaviorReferenceGeneratorFileRecord, m_behaviorName)}};
constexpr hkClass kHkbReferenceFileClass("hkbBehaviorReferenceGenerator", &kHkbNodeFileClass,
                                         sizeof(hkbBehaviorReferenceGeneratorFileRecord), kHkbReferenceFileMembers, 1, 0,
                                         0, nullptr, 0, nullptr, nullptr, nullptr, true);

constexpr hkClassMember kHkbModifierGeneratorFileMembers[] = {
    {"generator", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbModifierGeneratorFileRecord, m_generator)},
    {"modifier", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbModifierGeneratorFileRecord, m_modifier)}};
constexpr hkClass kHkbModifierGeneratorFileClass("hkbModifierGenerator", &kHkbNodeFileClass,
                                                 sizeof(hkbModifierGeneratorFileRecord),
                                                 kHkbModifierGeneratorFileMembers, 2);

// All three parts of a binding are strings, component included, so a numeric component would
// arrive as text.
constexpr hkClassMember kHkbBindFileMembers[] = {
    {"member", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbBindFileRecord, m_member)},
    {"variable", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbBindFileRecord, m_variable)},
    {"component", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbBindFileRecord, m_component)}};
constexpr hkClass kHkbBindFileClass("bind", nullptr, sizeof(hkbBindFileRecord), kHkbBindFileMembers, 3);

constexpr hkClassMember kHkbObjectReferenceFileMembers[] = {
    {"object", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID,
     offsetof(hkbObjectReferenceFileRecord, m_object)}};
constexpr hkClass kHkbObjectReferenceFileClass("objectReference", nullptr, sizeof(hkbObjectReferenceFileRecord),
                                               kHkbObjectReferenceFileMembers, 1);

// Unlike the node records, a state begins with its id and has its name at a later offset. That is
// why its class has no node parent: the inherited name would be written over the id.
constexpr hkClassMember kHkbStateFileMembers[] = {
    {"id", nullptr, hkbFileMember::TYPE_INT32, hkbFileMember::TYPE_VOID, offsetof(hkbStateFileRecord, m_id)},
    {"name", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbStateFileRecord, m_name)},
    {"generator", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbStateFileRecord, m_generator)},
};
constexpr hkClass kHkbStateFileClass("state", nullptr, sizeof(hkbStateFileRecord), kHkbStateFileMembers, 3);

// States are given by integer id, in the same type as a state's own id, while event and effect are
// text. The order here fixes the order of the default offsets.
constexpr hkClassMember kHkbTransitionFileMembers[] = {
    {"fromState", nullptr, hkbFileMember::TYPE_INT32, hkbFileMember::TYPE_VOID, offsetof(hkbTransitionFileRecord, m_fromState)},
    {"event", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbTransitionFileRecord, m_event)},
    {"toState", nullptr, hkbFileMember::TYPE_INT32, hkbFileMember::TYPE_VOID, offsetof(hkbTransitionFileRecord, m_toState)},
    {"blendTime", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID, offsetof(hkbTransitionFileRecord, m_blendTime)},
    {"effect", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbTransitionFileRecord, m_effect)},
};
// Without fromState a transition is a wildcard one.
struct hkbTransitionFileDefaults
{
    hkInt32 m_fromState;
};
constexpr hkbTransitionFileDefaults kHkbTransitionFileDefaults = {-1};
// Only fromState has a default, at offset 0; the -1 entries say that event, toState, blendTime and
// effect have none. These are offsets and have nothing to do with the -1 above, which is the
// default state id itself.
constexpr int kHkbTransitionFileDefaultOffsets[] = {offsetof(hkbTransitionFileDefaults, m_fromState), -1, -1, -1, -1};
constexpr hkClass kHkbTransitionFileClass("transition", nullptr, sizeof(hkbTransitionFileRecord),
                                          kHkbTransitionFileMembers, 5, 0, 0, nullptr, 0, &kHkbTransitionFileDefaults,
                                          kHkbTransitionFileDefaultOffsets);

constexpr hkClassMember kHkbTriggerFileMembers[] = {
    {"localTime", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID, offsetof(hkbTriggerFileRecord, m_localTime)},
    {"event", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbTriggerFileRecord, m_event)},
};
constexpr hkClass kHkbTriggerFileClass("trigger", nullptr, sizeof(hkbTriggerFileRecord), kHkbTriggerFileMembers, 2);

constexpr hkClassMember kHkbChildFileMembers[] = {
    {"generator", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbBlenderChildFileRecord, m_generator)},
    {"weight", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID, offsetof(hkbBlenderChildFileRecord, m_weight)},
};
struct hkbChildFileDefaults
{
    hkReal m_weight;
};
// Three children listed without a weight each get 1, so none is favoured over the others.
constexpr hkbChildFileDefaults kHkbChildFileDefaults = {1.0f};
constexpr int kHkbChildFileDefaultOffsets[] = {-1, offsetof(hkbChildFileDefaults, m_weight)};
constexpr hkClass kHkbChildFileClass("child", nullptr, sizeof(hkbBlenderChildFileRecord), kHkbChildFileMembers, 2, 0, 0,
                                     nullptr, 0, &kHkbChildFileDefaults, kHkbChildFileDefaultOffsets);

// These texts leave out the VARIABLE_TYPE_ prefix, so the name is INT32, while clip modes and
// blender flags keep their full names.
constexpr hkClassEnum::Item kHkbVariableTypes[] = {
    {hkbBehaviorGraphData::VARIABLE_TYPE_BOOL, "BOOL"},       {hkbBehaviorGraphData::VARIABLE_TYPE_INT8, "INT8"},
    {hkbBehaviorGraphData::VARIABLE_TYPE_INT16, "INT16"},     {hkbBehaviorGraphData::VARIABLE_TYPE_INT32, "INT32"},
    {hkbBehaviorGraphData::VARIABLE_TYPE_REAL, "REAL"},       {hkbBehaviorGraphData::VARIABLE_TYPE_VECTOR4, "VECTOR4"},
    {hkbBehaviorGraphData::VARIABLE_TYPE_QUATERNION, "QUATERNION"}};
constexpr hkClassEnum kHkbVariableEnums[] = {{"VariableType", kHkbVariableTypes, 7}};
// The value is one real whatever the type says: a BOOL or INT32 variable is described as a real
// too, and a VECTOR4 gets a single number from this record.
constexpr hkClassMember kHkbVariableFileMembers[] = {
    {"name", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbVariableFileRecord, m_name)},
    {"type", nullptr, hkbFileMember::TYPE_ENUM, hkbFileMember::TYPE_INT8, offsetof(hkbVariableFileRecord, m_type), 0,
     &kHkbVariableEnums[0]},
    {"value", nullptr, hkbFileMember::TYPE_REAL, hkbFileMember::TYPE_VOID, offsetof(hkbVariableFileRecord, m_value)},
};
struct hkbVariableFileDefaults
{
    hkInt8 m_type;
};
// A variable without a type is a REAL, which agrees with how its value is held.
constexpr hkbVariableFileDefaults kHkbVariableFileDefaults = {hkbBehaviorGraphData::VARIABLE_TYPE_REAL};
constexpr int kHkbVariableFileDefaultOffsets[] = {-1, offsetof(hkbVariableFileDefaults, m_type), -1};
constexpr hkClass kHkbVariableFileClass("variable", nullptr, sizeof(hkbVariableFileRecord), kHkbVariableFileMembers, 3,
                                        0, 0, kHkbVariableEnums, 1, &kHkbVariableFileDefaults,
                                        kHkbVariableFileDefaultOffsets);

constexpr hkClassMember kHkbEventFileMembers[] = {
    {"name", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbEventFileRecord, m_name)}};
constexpr hkClass kHkbEventFileClass("event", nullptr, sizeof(hkbEventFileRecord), kHkbEventFileMembers, 1);

constexpr hkClassMember kHkbBehaviorFileMembers[] = {
    {"version", nullptr, hkbFileMember::TYPE_INT32, hkbFileMember::TYPE_VOID, offsetof(hkbBehaviorFileRecord, m_version)},
    {"name", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbBehaviorFileRecord, m_name)},
    {"root", nullptr, hkbFileMember::TYPE_CSTRING, hkbFileMember::TYPE_VOID, offsetof(hkbBehaviorFileRecord, m_root)},
};
// The class name is spelled behaviour, while its accessor is spelled behavior; the two are not
// interchangeable.
constexpr hkClass kHkbBehaviorFileClass("behaviour", nullptr, sizeof(hkbBehaviorFileRecord), kHkbBehaviorFileMembers, 3);
} // namespace

// Each accessor returns a constant that lives as long as the program, so callers may keep the
// reference and have nothing to free. Being constexpr, the tables are ready before any dynamic
// initialiser runs, so start-up code elsewhere can use them.
hkClass const& hkbBehaviorFileClasses::node() { return kHkbNodeFileClass; }
hkClass const& hkbBehaviorFileClasses::clipGenerator() { return kHkbClipFileClass; }
hkClass const& hkbBehaviorFileClasses::blenderGenerator() { return kHkbBlenderFileClass; }
hkClass const& hkbBehaviorFileClasses::stateMachine() { return kHkbStateMachineFileClass; }
hkClass const& hkbBehaviorFileClasses::behaviorReferenceGenerator() { return kHkbReferenceFileClass; }
hkClass const& hkbBehaviorFileClasses::modifierGenerator() { return kHkbModifierGeneratorFileClass; }
hkClass const& hkbBehaviorFileClasses::bind() { return kHkbBindFileClass; }
hkClass const& hkbBehaviorFileClasses::objectReference() { return kHkbObjectReferenceFileClass; }
hkClass const& hkbBehaviorFileClasses::state() { return kHkbStateFileClass; }
hkClass const& hkbBehaviorFileClasses::transition() { return kHkbTransitionFileClass; }
hkClass const& hkbBehaviorFileClasses::trigger() { return kHkbTriggerFileClass; }
hkClass const& hkbBehaviorFileClasses::blenderChild() { return kHkbChildFileClass; }
hkClass const& hkbBehaviorFileClasses::variable() { return kHkbVariableFileClass; }
hkClass const& hkbBehaviorFileClasses::event() { return kHkbEventFileClass; }
hkClass const& hkbBehaviorFileClasses::behavior() { return kHkbBehaviorFileClass; }
