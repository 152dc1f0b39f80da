#pragma once

// How one vertex element is encoded.
enum eRALVertexComponentType : int
{
    kRALVertexComponentType_Float1 = 0,
    kRALVertexComponentType_Float2 = 1,
    kRALVertexComponentType_Float3 = 2,
    kRALVertexComponentType_Float4 = 3,
    kRALVertexComponentType_Color = 4, // four 8-bit channels
    kRALVertexComponentType_Short2 = 5,
    kRALVertexComponentType_UShort2 = 6,
    kRALVertexComponentType_Short3 = 7,
    kRALVertexComponentType_UShort3 = 8,
    kRALVertexComponentType_Byte3 = 9,
    kRALVertexComponentType_UByte3 = 10,
    kRALVertexComponentType_Color16 = 11, // four 16-bit channels
    kRALVertexComponentType_Byte2 = 12,
    kRALVertexComponentType_UByte2 = 13,
};

// Bytes of one element of the type; 0 for a value that is no type.
constexpr unsigned int ralVertexComponentTypeSize(eRALVertexComponentType type)
{
    constexpr unsigned int kSizes[] = {4, 8, 12, 16, 4, 4, 4, 6, 6, 3, 3, 8, 2, 2};
    auto const index = static_cast<unsigned int>(type);
    return index < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[index] : 0;
}
