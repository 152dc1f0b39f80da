#pragma once
#include "hkbase/hkBaseTypes.h"

class hkpShape;
class hkpWorld;
class hkTransform;
struct hkAabb;

// The engine's debug drawing, as a table it fills; the kit draws nothing itself.
struct hkDebugDisplayHandler
{
    void (*m_displayGeometry)(void* user, hkpShape const& shape, hkTransform const& transform, hkUint32 colour) = nullptr;
    void (*m_displayAabb)(void* user, hkAabb const& aabb, hkUint32 colour) = nullptr;
    void* m_user = nullptr;
};

// Hands a world's bodies (by shape and transform) and phantoms (by box) to the installed handler,
// coloured by how they move.
class hkpDebugDisplay
{
public:
    static constexpr hkUint32 kFixedColour = 0x808080FFu;
    static constexpr hkUint32 kKeyframedColour = 0x4080FFFFu;
    static constexpr hkUint32 kActiveColour = 0x40FF40FFu;
    static constexpr hkUint32 kSleepingColour = 0x208020FFu;
    static constexpr hkUint32 kPhantomColour = 0xFFFF40FFu;

    // The handler is kept by pointer; null takes it out.
    static void setHandler(hkDebugDisplayHandler const* handler);
    static void displayWorld(hkpWorld const& world);
};
