/*
 * Keeps one table that ties together the class record, the type information and the C++ type of
 * the engine's graph-node classes, and feeds it to the type registry. Registration walks the table
 * from top to bottom, so the order of the rows is the order of registration. The class count comes
 * from the same table and cannot drift from it. The node headers are included because typeid needs
 * a complete class type, whereas the records need just their extern declarations.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKAlignGenerator.h"
#include "animation/nodes/ZKAlignSurfaceModifier.h"
#include "animation/nodes/ZKBlendingTransitionEffect.h"
#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "animation/nodes/ZKDynamicDockingModifier.h"
#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKExtractRagdollPoseModifier.h"
#include "animation/nodes/ZKHeadlookModifier.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKJumpModifier.h"
#include "animation/nodes/ZKLocomotionModifier.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKPickBestGenerator.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/nodes/ZKRagdollModifier.h"
#include "animation/nodes/ZKRagdollSpeedTrigger.h"
#include "animation/nodes/ZKSampleGenerator.h"
#include "animation/nodes/ZKSampleGenerator2.h"
#include "animation/nodes/ZKSamplePositionGenerator.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "animation/nodes/ZKSpeedMatchingModifier.h"
#include "animation/nodes/ZKThreshold.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

#include <typeinfo>

// A row holds addresses only, so building the table does not depend on the records in other source
// files having been constructed first. The three pointers of a row must belong to the same class;
// the compiler cannot catch a mix-up between rows.
struct ZKGraphNodeClassesEntry
{
    hkClass const* m_class;
    hkTypeInfo const* m_typeInfo;
    std::type_info const* m_type;
};

// The built-in order.
ZKGraphNodeClassesEntry const ZKGraphNodeClassesOrder[] = {
    {&ZKPickBestGeneratorClass, &ZKPickBestGeneratorTypeInfo, &typeid(ZKPickBestGenerator)},
    {&ZKLocomotionModifierClass, &ZKLocomotionModifierTypeInfo, &typeid(ZKLocomotionModifier)},
    {&ZKSampleGeneratorClass, &ZKSampleGeneratorTypeInfo, &typeid(ZKSampleGenerator)},
    {&ZKSampleGenerator2Class, &ZKSampleGenerator2TypeInfo, &typeid(ZKSampleGenerator2)},
    {&ZKSamplePositionGeneratorClass, &ZKSamplePositionGeneratorTypeInfo, &typeid(ZKSamplePositionGenerator)},
    {&ZKHeadlookModifierClass, &ZKHeadlookModifierTypeInfo, &typeid(ZKHeadlookModifier)},
    {&ZKHeadlookModifierTwoClass, &ZKHeadlookModifierTwoTypeInfo, &typeid(ZKHeadlookModifierTwo)},
    {&ZKScaleModifierClass, &ZKScaleModifierTypeInfo, &typeid(ZKScaleModifier)},
    {&ZKThresholdClass, &ZKThresholdTypeInfo, &typeid(ZKThreshold)},
    {&ZKEnergyModifierClass, &ZKEnergyModifierTypeInfo, &typeid(ZKEnergyModifier)},
    {&ZKRagdollControllerClass, &ZKRagdollControllerTypeInfo, &typeid(ZKRagdollController)},
    {&ZKRagdollModifierClass, &ZKRagdollModifierTypeInfo, &typeid(ZKRagdollModifier)},
    {&ZKExtractRagdollPoseModifierClass, &ZKExtractRagdollPoseModifierTypeInfo,
     &typeid(ZKExtractRagdollPoseModifier)},
    {&ZKBlendingTransitionEffectClass, &ZKBlendingTransitionEffectTypeInfo, &typeid(ZKBlendingTransitionEffect)},
    {&ZKAlignGeneratorClass, &ZKAlignGeneratorTypeInfo, &typeid(ZKAlignGenerator)},
    {&ZKAlignSurfaceModifierClass, &ZKAlignSurfaceModifierTypeInfo, &typeid(ZKAlignSurfaceModifier)},
    {&ZKSpeedMatchingModifierClass, &ZKSpeedMatchingModifierTypeInfo, &typeid(ZKSpeedMatchingModifier)},
    {&ZKLocomotionModifierTwoClass, &ZKLocomotionModifierTwoTypeInfo, &typeid(ZKLocomotionModifierTwo)},
    {&ZKClimbSurfaceModifierClass, &ZKClimbSurfaceModifierTypeInfo, &typeid(ZKClimbSurfaceModifier)},
    {&ZKJumpModifierClass, &ZKJumpModifierTypeInfo, &typeid(ZKJumpModifier)},
    {&ZKRagdollSpeedTriggerClass, &ZKRagdollSpeedTriggerTypeInfo, &typeid(ZKRagdollSpeedTrigger)},
    {&ZKDynamicDockingModifierClass, &ZKDynamicDockingModifierTypeInfo, &typeid(ZKDynamicDockingModifier)},
};

// To add a node class, declare its two records in the header, include the class's own header here
// and add a row to the table; this loop then needs no change.
void ZKGraphNodeClasses::registerClasses()
{
    hkBuiltinTypeRegistry& registry = hkBuiltinTypeRegistry::getInstance();
    for (ZKGraphNodeClassesEntry const& entry : ZKGraphNodeClassesOrder)
    {
        // Two lookups are filled: this one pairs the type information with the class record, and
        // the next one leads from the C++ type of a live object to the same record.
        registry.addType(entry.m_typeInfo, entry.m_class);
        registry.addInstanceClass(*entry.m_type, entry.m_class);
    }
}

int ZKGraphNodeClasses::getNumClasses()
{
    // Dividing the array's size by that of one row gives the row count at compile time, 22 for the
    // present table.
    return static_cast<int>(sizeof(ZKGraphNodeClassesOrder) / sizeof(ZKGraphNodeClassesOrder[0]));
}
