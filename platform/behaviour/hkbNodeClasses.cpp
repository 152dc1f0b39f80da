#include "behaviour/hkbNodeClasses.h"

#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbModifier.h"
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
