#include "render/ZKRVertexComponentDesc.h"

ZKRVertexComponentDesc::ZKRVertexComponentDesc(char const* name, eRALVertexComponentType type,
                                               eRALVertexComponentSemantic semantic, eTransform transform,
                                               unsigned char fractionBits)
    : mName(name), mSize(sizeofVertexFieldType(type)), mType(type), mSemantic(semantic),
      mTransform(transform), mFractionBits(fractionBits)
{
}

unsigned int ZKRVertexComponentDesc::sizeofVertexFieldType(eRALVertexComponentType type)
{
    static constexpr unsigned int kSizes[] = {4, 8, 12, 16, 4, 4, 4, 6, 6, 3, 3, 8, 2, 2};
    auto const index = static_cast<unsigned int>(type);
    return index < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[index] : 0;
}
