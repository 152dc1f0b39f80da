#pragma once

class ZKUTransform;

// A light of the console device as the device sees it before each draw.
class IRALLightWii
{
public:
    virtual ~IRALLightWii() = default;
    // Loads the light into hardware light slot, moved into the model space of the world whose
    // inverse is given (vertex normals are lit in model space).
    virtual void applyTransformedLight(int slot, ZKUTransform const& inverseWorld) = 0;
};
