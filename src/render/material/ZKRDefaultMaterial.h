#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/IZKRMaterial.h"

// The material the game installs at start-up and clears at shutdown, cloned for materials that
// have no file of their own.
class ZKRDefaultMaterial
{
public:
    static void set(IZKRMaterial* material) { sMaterial = material; }
    static void clear() { sMaterial.release(); }
    // Null while none is set.
    static IZKRMaterial* get() { return sMaterial.get(); }

private:
    static inline ZKURefCountedPtr<IZKRMaterial> sMaterial;
};
