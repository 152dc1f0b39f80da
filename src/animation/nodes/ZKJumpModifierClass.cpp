/*
 * Describes the jump modifier to the reflection system: a member table, a set of default values
 * and a class object that ties them together, plus a type info object for loaded instances. The
 * member table and the offset table run in parallel, entry by entry, and the class object states
 * their common length as a literal. Adding, removing or moving a member means changing all of
 * these together. The node's clone passes the class object to copySettings, so the description
 * also matters for copies made at run time.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKJumpModifier.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <cstddef>
#include <typeinfo>

// The names are plain strings without the m_ prefix, and the compiler checks neither them nor the
// type tags against the class; only the member pointers break the build when a field is renamed.
// The kOutput entries are the five values that updateOutputJumpVariables writes. The cached values
// and the pending reset flag are marked SERIALIZE_IGNORED because activation works them out again
// from the settings.
hkClassMember const ZKJumpModifierClass_Members[] = {
    {"jumpTargetWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpTargetWS), 0, nullptr, nullptr},
    {"directionAfterLandingWS", nullptr, hkClassMember::TYPE_VECTOR4, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_directionAfterLandingWS), 0, nullptr, nullptr},
    {"minJumpHeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_minJumpHeight), 0, nullptr, nullptr},
    {"maxJumpHeight", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_maxJumpHeight), 0, nullptr, nullptr},
    {"jumpBlendValue", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpBlendValue), 0, nullptr, &ZKNodeReflection::kOutput},
    {"jumpBlendTransitionX", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpBlendTransitionX), 0, nullptr, &ZKNodeReflection::kOutput},
    {"jumpBlendTransitionZ", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpBlendTransitionZ), 0, nullptr, &ZKNodeReflection::kOutput},
    {"jumpBlendTransitionDirX", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpBlendTransitionDirX), 0, nullptr, &ZKNodeReflection::kOutput},
    {"jumpBlendTransitionDirZ", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_jumpBlendTransitionDirZ), 0, nullptr, &ZKNodeReflection::kOutput},
    {"resetJumpParametersEvent", nullptr, hkClassMember::TYPE_INT32, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_resetJumpParametersEvent), 0, nullptr, &ZKNodeReflection::kEventId},
    {"useLandingDirection", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_useLandingDirection), 0, nullptr, nullptr},
    {"cachedJumpBlendValue", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_cachedJumpBlendValue), hkClassMember::SERIALIZE_IGNORED, nullptr,
     nullptr},
    {"cachedJumpBlendTransitionX", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_cachedJumpBlendTransitionX), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cachedJumpBlendTransitionZ", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_cachedJumpBlendTransitionZ), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cachedJumpBlendTransitionDirX", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_cachedJumpBlendTransitionDirX), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"cachedJumpBlendTransitionDirZ", nullptr, hkClassMember::TYPE_REAL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_cachedJumpBlendTransitionDirZ), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
    {"resetJumpParametersOnNextUpdate", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&ZKJumpModifier::m_resetJumpParametersOnNextUpdate), hkClassMember::SERIALIZE_IGNORED,
     nullptr, nullptr},
};

// Holds just the members whose initial value is not zero or false. Being a plain struct without
// virtual functions, it can be used with offsetof.
struct ZKJumpModifierDefaults
{
    hkVector4 m_directionAfterLandingWS;
    hkReal m_maxJumpHeight;
    hkInt32 m_resetJumpParametersEvent;
};
// These values repeat the member initialisers in the class, so a default changed in one place must
// be changed in the other too.
constexpr ZKJumpModifierDefaults ZKJumpModifier_Default = {{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, -1};
// One entry for each member, in the order of the member table. An entry is an offset into the
// defaults struct, not into the node, and -1 marks a member without a stored default. Counting
// from zero, entry 3 belongs to maxJumpHeight and leads to 1.0f, while entry 2, minJumpHeight, is
// -1.
constexpr int ZKJumpModifier_DefaultOffsets[] = {
    -1, offsetof(ZKJumpModifierDefaults, m_directionAfterLandingWS),
    -1, offsetof(ZKJumpModifierDefaults, m_maxJumpHeight),
    -1, -1,
    -1, -1,
    -1, offsetof(ZKJumpModifierDefaults, m_resetJumpParametersEvent),
    -1, -1,
    -1, -1,
    -1, -1,
    -1};

// The 17 must equal the number of entries in both tables. The object size follows the class by
// itself through sizeof, but this count does not.
hkClass const ZKJumpModifierClass("ZKJumpModifier", &hkbModifierClass, sizeof(ZKJumpModifier),
                                  ZKJumpModifierClass_Members, 17, 0, 0, nullptr, 0, &ZKJumpModifier_Default,
                                  ZKJumpModifier_DefaultOffsets, nullptr, true);
// Both function templates are instantiated for the concrete node type, which must be the same type
// as the one named in typeid.
hkTypeInfo const ZKJumpModifierTypeInfo("ZKJumpModifier",
                                        &ZKNodeReflection::finishLoadedObject<ZKJumpModifier>,
                                        &ZKNodeReflection::cleanupLoadedObject<ZKJumpModifier>,
                                        &typeid(ZKJumpModifier));
