#pragma once

// The attributes a fast vertex format can place; kept apart so that the model mesh interface,
// which the engine base sees, names them without the format itself.
enum eZKRFastVertexElement : unsigned int
{
    VE_Position = 0,
    VE_Normal = 1,
    VE_Tangent = 2,
    VE_Binormal = 3,
    VE_Extra0 = 4,
    VE_Extra1 = 5,
    VE_SkinWeights = 6, // packed joint weights of CPU skinning
    VE_Color = 7,
    VE_TexCoord = 8, // one element per set
    VE_NumTypes = 9,
};
