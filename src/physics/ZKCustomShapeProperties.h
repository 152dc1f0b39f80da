#pragma once

// The kit's world-object property keys that mark bodies. Their 64-bit values carry the value in the
// low word: an integer sign-extended, a float as its bit pattern.
enum ZKCustomShapeProperties : int
{
    kTriggerShapeProperty = 666,
    kQueryShapeProperty = 667,
    kSurfaceTypeProperty = 669,
    kSurfaceSoundProperty = 670,
    kFixedBodyProperty = 671,
    kMovableBodyProperty = 672,
    kClimbingRadiusProperty = 673,
    kSlideSurfaceProperty = 674,
    // The GUID of the entity a body or phantom belongs to.
    kOwningEntityProperty = 800,
    kRagdollProperty = 802,
    kVolumeProperty = 3356,
    // How a proxy phantom stands in water: in water (1 or 0), submersion (0 to 1), float depth,
    // buoyancy, swimmer (1) and submerged height.
    kInWaterProperty = 3357,
    kSubmersionProperty = 3358,
    kFloatDepthProperty = 3359,
    kBuoyancyProperty = 3360,
    kSwimmerProperty = 3361,
    kSubmergedHeightProperty = 3362,
};
