#pragma once

class IRALDevice;

// Indexed triangles of one vertex layout that the device may record once and replay.
class IRALMesh
{
public:
    virtual ~IRALMesh() = default;
    // Binds the mesh's buffers and layout.
    virtual bool prepare(IRALDevice& device) = 0;
    virtual bool submit(IRALDevice& device) const = 0;
    // Writable vertices and indices; false (and nothing locked) when they cannot be had.
    virtual bool lock(void*& vertices, unsigned short*& indices) = 0;
    virtual bool unlock() = 0;
    // Records the mesh for replay when it has no recording yet, or again when rebuild is set.
    virtual void processChanges(bool changed, bool rebuild) = 0;
};
