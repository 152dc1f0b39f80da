/*
 * Fills in a component's description, working out its byte size once from its encoding.
 */
#include "render/ZKRVertexComponentDesc.h"

// The size is taken from the parameter because mSize is declared, and so initialized, before
// mType.
ZKRVertexComponentDesc::ZKRVertexComponentDesc(char const* name, eRALVertexComponentType type,
                                               eRALVertexComponentSemantic semantic, eTransform transform,
                                               unsigned char fractionBits)
    : mName(name), mSize(sizeofVertexFieldType(type)), mType(type), mSemantic(semantic),
      mTransform(transform), mFractionBits(fractionBits)
{
}

unsigned int ZKRVertexComponentDesc::sizeofVertexFieldType(eRALVertexComponentType type)
{
    return ralVertexComponentTypeSize(type);
}
