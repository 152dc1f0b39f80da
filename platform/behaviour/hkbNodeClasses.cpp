#include "behaviour/hkbNodeClasses.h"

#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbTransitionEffect.h"
#include "physkit/hkClass.h"

hkClass const hkReferencedObjectClass("hkReferencedObject", nullptr, sizeof(hkReferencedObject), nullptr, 0,
                                      0, 0, nullptr, 0, nullptr, nullptr, nullptr, true);
hkClass const hkbNodeClass("hkbNode", &hkReferencedObjectClass, sizeof(hkbNode), nullptr, 0, 0, 0, nullptr, 0,
                           nullptr, nullptr, nullptr, true);

hkClassMember const hkbModifierClassMembers[] = {{"enable", nullptr, hkClassMember::TYPE_BOOL,
                                                  hkClassMember::TYPE_VOID,
                                                  hkbMemberOffset(&hkbModifier::m_enable)}};
struct hkbModifierClassDefaults
{
    bool m_enable;
};
constexpr hkbModifierClassDefaults hkbModifierClassDefaultValues = {true};
constexpr int hkbModifierClassDefaultOffsets[] = {0};
hkClass const hkbModifierClass("hkbModifier", &hkbNodeClass, sizeof(hkbModifier), hkbModifierClassMembers, 1,
                               0, 0, nullptr, 0, &hkbModifierClassDefaultValues,
                               hkbModifierClassDefaultOffsets, nullptr, true);
hkClass const hkbGeneratorClass("hkbGenerator", &hkbNodeClass, sizeof(hkbGenerator), nullptr, 0, 0, 0,
                                nullptr, 0, nullptr, nullptr, nullptr, true);

hkClassMember const hkbBlenderGeneratorClassMembers[] = {{"blendParameter", nullptr, hkClassMember::TYPE_REAL,
                                                          hkClassMember::TYPE_VOID,
                                                          hkbMemberOffset(&hkbBlenderGenerator::m_blendParameter)}};
hkClass const hkbBlenderGeneratorClass("hkbBlenderGenerator", &hkbGeneratorClass, sizeof(hkbBlenderGenerator),
                                       hkbBlenderGeneratorClassMembers, 1, 0, 0, nullptr, 0, nullptr, nullptr,
                                       nullptr, true);

constexpr hkClassEnum::Item hkbTransitionEffectClassSelfTransitionModeItems[] = {
    {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC,
     "SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, "SELF_TRANSITION_MODE_CONTINUE"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_RESET, "SELF_TRANSITION_MODE_RESET"},
    {hkbTransitionEffect::SELF_TRANSITION_MODE_BLEND, "SELF_TRANSITION_MODE_BLEND"}};
constexpr hkClassEnum::Item hkbTransitionEffectClassEventModeItems[] = {
    {hkbTransitionEffect::EVENT_MODE_DEFAULT, "EVENT_MODE_DEFAULT"},
    {hkbTransitionEffect::EVENT_MODE_PROCESS_ALL, "EVENT_MODE_PROCESS_ALL"},
    {hkbTransitionEffect::EVENT_MODE_IGNORE_FROM_GENERATOR, "EVENT_MODE_IGNORE_FROM_GENERATOR"},
    {hkbTransitionEffect::EVENT_MODE_IGNORE_TO_GENERATOR, "EVENT_MODE_IGNORE_TO_GENERATOR"}};
constexpr hkClassEnum hkbTransitionEffectClassEnums[] = {
    {"SelfTransitionMode", hkbTransitionEffectClassSelfTransitionModeItems, 4},
    {"EventMode", hkbTransitionEffectClassEventModeItems, 4}};
hkClassMember const hkbTransitionEffectClassMembers[] = {
    {"selfTransitionMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&hkbTransitionEffect::m_selfTransitionMode), 0, &hkbTransitionEffectClassEnums[0]},
    {"eventMode", nullptr, hkClassMember::TYPE_ENUM, hkClassMember::TYPE_INT8,
     hkbMemberOffset(&hkbTransitionEffect::m_eventMode), 0, &hkbTransitionEffectClassEnums[1]}};
hkClass const hkbTransitionEffectClass("hkbTransitionEffect", &hkbGeneratorClass, sizeof(hkbTransitionEffect),
                                       hkbTransitionEffectClassMembers, 2, 0, 0, hkbTransitionEffectClassEnums, 2,
                                       nullptr, nullptr, nullptr, true);
