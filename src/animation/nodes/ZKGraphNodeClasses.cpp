#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKHeadlookModifier.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKLocomotionModifier.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKThreshold.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <typeinfo>

struct ZKGraphNodeClassesEntry
{
    hkClass const* m_class;
    hkTypeInfo const* m_typeInfo;
    std::type_info const* m_type;
};

// The built-in order; the classes of the nodes still to come take their places as they join.
ZKGraphNodeClassesEntry const ZKGraphNodeClassesOrder[] = {
    {&ZKLocomotionModifierClass, &ZKLocomotionModifierTypeInfo, &typeid(ZKLocomotionModifier)},
    {&ZKHeadlookModifierClass, &ZKHeadlookModifierTypeInfo, &typeid(ZKHeadlookModifier)},
    {&ZKHeadlookModifierTwoClass, &ZKHeadlookModifierTwoTypeInfo, &typeid(ZKHeadlookModifierTwo)},
    {&ZKThresholdClass, &ZKThresholdTypeInfo, &typeid(ZKThreshold)},
    {&ZKEnergyModifierClass, &ZKEnergyModifierTypeInfo, &typeid(ZKEnergyModifier)},
    {&ZKLocomotionModifierTwoClass, &ZKLocomotionModifierTwoTypeInfo, &typeid(ZKLocomotionModifierTwo)},
};

void ZKGraphNodeClasses::registerClasses()
{
    hkBuiltinTypeRegistry& registry = hkBuiltinTypeRegistry::getInstance();
    for (ZKGraphNodeClassesEntry const& entry : ZKGraphNodeClassesOrder)
    {
        registry.addType(entry.m_typeInfo, entry.m_class);
        registry.addInstanceClass(*entry.m_type, entry.m_class);
    }
}

int ZKGraphNodeClasses::getNumClasses()
{
    return static_cast<int>(sizeof(ZKGraphNodeClassesOrder) / sizeof(ZKGraphNodeClassesOrder[0]));
}
