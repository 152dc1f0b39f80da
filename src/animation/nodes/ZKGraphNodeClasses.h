#pragma once

class hkClass;
class hkTypeInfo;

// The class records and type informations of the engine's graph-node classes (each defined in the
// class's own reflection file), and their registration with the kit's one type registry.
extern hkClass const ZKThresholdClass;
extern hkClass const ZKPickBestGeneratorClass;
extern hkClass const ZKSampleGeneratorClass;
extern hkClass const ZKSampleGenerator2Class;
extern hkClass const ZKSamplePositionGeneratorClass;
extern hkClass const ZKSpeedMatchingModifierClass;
extern hkClass const ZKJumpModifierClass;
extern hkClass const ZKRagdollSpeedTriggerClass;
extern hkClass const ZKScaleModifierClass;
extern hkClass const ZKRagdollControllerClass;
extern hkClass const ZKRagdollModifierClass;
extern hkClass const ZKExtractRagdollPoseModifierClass;
extern hkClass const ZKEnergyModifierClass;
extern hkClass const ZKLocomotionModifierClass;
extern hkClass const ZKLocomotionModifierTwoClass;
extern hkClass const ZKHeadlookModifierClass;
extern hkClass const ZKHeadlookModifierTwoClass;
extern hkClass const ZKBlendingTransitionEffectClass;
extern hkClass const ZKAlignGeneratorClass;
extern hkClass const ZKAlignSurfaceModifierClass;
extern hkClass const ZKClimbSurfaceModifierClass;
extern hkClass const ZKDynamicDockingModifierClass;
extern hkTypeInfo const ZKThresholdTypeInfo;
extern hkTypeInfo const ZKPickBestGeneratorTypeInfo;
extern hkTypeInfo const ZKSampleGeneratorTypeInfo;
extern hkTypeInfo const ZKSampleGenerator2TypeInfo;
extern hkTypeInfo const ZKSamplePositionGeneratorTypeInfo;
extern hkTypeInfo const ZKSpeedMatchingModifierTypeInfo;
extern hkTypeInfo const ZKJumpModifierTypeInfo;
extern hkTypeInfo const ZKRagdollSpeedTriggerTypeInfo;
extern hkTypeInfo const ZKScaleModifierTypeInfo;
extern hkTypeInfo const ZKRagdollControllerTypeInfo;
extern hkTypeInfo const ZKRagdollModifierTypeInfo;
extern hkTypeInfo const ZKExtractRagdollPoseModifierTypeInfo;
extern hkTypeInfo const ZKEnergyModifierTypeInfo;
extern hkTypeInfo const ZKLocomotionModifierTypeInfo;
extern hkTypeInfo const ZKLocomotionModifierTwoTypeInfo;
extern hkTypeInfo const ZKHeadlookModifierTypeInfo;
extern hkTypeInfo const ZKHeadlookModifierTwoTypeInfo;
extern hkTypeInfo const ZKBlendingTransitionEffectTypeInfo;
extern hkTypeInfo const ZKAlignGeneratorTypeInfo;
extern hkTypeInfo const ZKAlignSurfaceModifierTypeInfo;
extern hkTypeInfo const ZKClimbSurfaceModifierTypeInfo;
extern hkTypeInfo const ZKDynamicDockingModifierTypeInfo;

class ZKGraphNodeClasses
{
public:
    // Adds the classes to the registry after the kit's own, in the engine's built-in order, so a
    // graph file can name them and a live node's class can be found. Repeating it changes nothing.
    static void registerClasses();
    // The number of engine classes registerClasses adds.
    static int getNumClasses();
};
