#pragma once

// What a vertex element means to the device.
enum eRALVertexComponentSemantic : int
{
    kRALVertexComponentSemantic_Position = 0,
    kRALVertexComponentSemantic_Normal = 1,
    kRALVertexComponentSemantic_Tangent = 2,
    kRALVertexComponentSemantic_Binormal = 3,
    kRALVertexComponentSemantic_TransformedPosition = 4,
    kRALVertexComponentSemantic_Color0 = 5,
    kRALVertexComponentSemantic_Color1 = 6,
    // Texture coordinate sets 0 to 7 follow one another.
    kRALVertexComponentSemantic_TexCoord0 = 7,
    kRALVertexComponentSemantic_TexCoord1 = 8,
    kRALVertexComponentSemantic_TexCoord2 = 9,
    kRALVertexComponentSemantic_TexCoord7 = 14,
};
