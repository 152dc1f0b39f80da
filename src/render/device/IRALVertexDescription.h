#pragma once
#include "render/device/eRALVertexComponentSemantic.h"
#include "render/device/eRALVertexComponentType.h"

class IRALDevice;

// A vertex layout as the device declares it: filled between begin and end, then bound before
// drawing.
class IRALVertexDescription
{
public:
    virtual ~IRALVertexDescription() = default;
    // Empties the declaration.
    virtual void beginVertexDeclaration() = 0;
    // Appends one element at offset bytes into the vertex of the stream.
    virtual void addVertexComponent(unsigned long stream, unsigned long offset, eRALVertexComponentType type,
                                    unsigned char fractionBits, eRALVertexComponentSemantic semantic) = 0;
    virtual bool endVertexDeclaration(IRALDevice& device) = 0;
    // Makes this the device's current vertex format.
    virtual bool bind(IRALDevice& device) const = 0;
};
