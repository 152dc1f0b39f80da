#pragma once

// The engine's general list of vertex components.
enum eZKRVertexComponent : int
{
    kZKRVertexComponent_Position = 0,
    kZKRVertexComponent_Normal = 1,
    kZKRVertexComponent_Tangent = 2,
    kZKRVertexComponent_Binormal = 3,
    kZKRVertexComponent_TexCoord0 = 4, // sets 0 to 7 follow one another
    kZKRVertexComponent_TexCoord7 = 11,
    kZKRVertexComponent_Color = 12,
    kZKRVertexComponent_Extra1 = 13,
    kZKRVertexComponent_Extra0 = 14,
    kZKRVertexComponent_SkinWeights = 15,
    kZKRVertexComponent_None = 16,
};
