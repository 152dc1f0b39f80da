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
};
