#pragma once
#include "core/string/ZKString.h"
#include "render/device/eRALVertexComponentSemantic.h"
#include "render/device/eRALVertexComponentType.h"

// One element of a vertex: its encoding, what it means to the device and how it transforms.
class ZKRVertexComponentDesc
{
public:
    enum eTransform : int
    {
        kTransformNone = 0,
        kTransformPoint = 1,
        kTransformDirection = 2,
    };

    ZKRVertexComponentDesc(char const* name, eRALVertexComponentType type,
                           eRALVertexComponentSemantic semantic, eTransform transform,
                           unsigned char fractionBits);

    // Bytes of one element of the type; 0 for a value that is no type.
    static unsigned int sizeofVertexFieldType(eRALVertexComponentType type);

    ZKString const& getName() const { return mName; }
    unsigned int getSize() const { return mSize; }
    eRALVertexComponentType getType() const { return mType; }
    eRALVertexComponentSemantic getSemantic() const { return mSemantic; }
    eTransform getTransform() const { return mTransform; }
    unsigned char getFractionBits() const { return mFractionBits; }

private:
    ZKString mName;
    unsigned int mSize;
    eRALVertexComponentType mType;
    eRALVertexComponentSemantic mSemantic;
    eTransform mTransform;
    unsigned char mFractionBits;
};
