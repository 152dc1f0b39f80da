#pragma once
#include "hkbase/hkBaseTypes.h"

class hkClass;

// The records a behaviour file's elements are read into, one per element kind, and their class
// records (member names, types, defaults). Node records begin with the node's name, the member
// of the hkbNode record they all extend.
struct hkbNodeFileRecord
{
    char const* m_name;
};

struct hkbClipGeneratorFileRecord
{
    char const* m_name;
    char const* m_animationName;
    hkInt8 m_mode;
    hkReal m_playbackSpeed;
    // Run-time state, described but never stored.
    hkReal m_localTime;
};

struct hkbBlenderGeneratorFileRecord
{
    char const* m_name;
    hkInt32 m_flags;
    hkReal m_blendParameter;
    hkReal m_minCyclicBlendParameter;
    hkReal m_maxCyclicBlendParameter;
};

struct hkbStateMachineFileRecord
{
    char const* m_name;
    hkInt32 m_startStateId;
};

struct hkbBehaviorReferenceGeneratorFileRecord
{
    char const* m_name;
    char const* m_behaviorName;
};

struct hkbModifierGeneratorFileRecord
{
    char const* m_name;
    char const* m_generator;
    char const* m_modifier;
};

struct hkbBindFileRecord
{
    char const* m_member;
    char const* m_variable;
    char const* m_component;
};

struct hkbObjectReferenceFileRecord
{
    char const* m_object;
};

struct hkbStateFileRecord
{
    hkInt32 m_id;
    char const* m_name;
    char const* m_generator;
};

struct hkbTransitionFileRecord
{
    hkInt32 m_fromState;
    char const* m_event;
    hkInt32 m_toState;
    hkReal m_blendTime;
    // The id of a transition effect object (version 2), or null for the plain blend.
    char const* m_effect;
};

struct hkbTriggerFileRecord
{
    hkReal m_localTime;
    char const* m_event;
};

struct hkbBlenderChildFileRecord
{
    char const* m_generator;
    hkReal m_weight;
};

struct hkbVariableFileRecord
{
    char const* m_name;
    hkInt8 m_type;
    hkReal m_value;
};

struct hkbEventFileRecord
{
    char const* m_name;
};

struct hkbBehaviorFileRecord
{
    hkInt32 m_version;
    char const* m_name;
    char const* m_root;
};

class hkbBehaviorFileClasses
{
public:
    static hkClass const& node();
    static hkClass const& clipGenerator();
    static hkClass const& blenderGenerator();
    static hkClass const& stateMachine();
    static hkClass const& behaviorReferenceGenerator();
    static hkClass const& modifierGenerator();
    static hkClass const& bind();
    static hkClass const& objectReference();
    static hkClass const& state();
    static hkClass const& transition();
    static hkClass const& trigger();
    static hkClass const& blenderChild();
    static hkClass const& variable();
    static hkClass const& event();
    static hkClass const& behavior();
};
