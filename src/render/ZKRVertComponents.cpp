/*
 * Defines the description() function of each built-in component kind from one macro, so that a
 * kind is a single line giving its label, encoding, device semantic and transform rule. Repeated
 * calls return the same pointer, which lets many vertex layouts share a description without owning
 * it.
 */
#include "render/ZKRVertComponents.h"

// The type and semantic arguments are pasted onto the enumerator prefixes, so a misspelt one fails
// to compile. The function-local static is constructed on the first call, which avoids any
// dependence on initialization order between source files. The fraction bits are 0 for every kind
// made here.
#define ZKR_VERT_COMPONENT(Kind, name, type, semantic, transform)                                            \
    ZKRVertexComponentDesc const* Kind::description()                                                        \
    {                                                                                                        \
        static ZKRVertexComponentDesc const sDescription(name, kRALVertexComponentType_##type,               \
                                                         kRALVertexComponentSemantic_##semantic,             \
                                                         ZKRVertexComponentDesc::transform, 0);              \
        return &sDescription;                                                                                \
    }

// This line expands to a description with kRALVertexComponentType_Float3,
// kRALVertexComponentSemantic_Position and kTransformPoint. The 2D and short kinds use the same
// Position semantic and differ in encoding.
ZKR_VERT_COMPONENT(ZKRVertComponentPosition, "3D position", Float3, Position, kTransformPoint)
ZKR_VERT_COMPONENT(ZKRVertComponent2DPosition, "2D position", Float2, Position, kTransformPoint)
ZKR_VERT_COMPONENT(ZKRVertComponentTransformedPosition, "transformed position", Float4, TransformedPosition,
                   kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentShortPosition, "position (shorts)", Short2, Position, kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentNormal, "normal", Float3, Normal, kTransformDirection)
ZKR_VERT_COMPONENT(ZKRVertComponentTangent, "tangent", Float3, Tangent, kTransformDirection)
ZKR_VERT_COMPONENT(ZKRVertComponentBinormal, "binormal", Float3, Binormal, kTransformDirection)
ZKR_VERT_COMPONENT(ZKRVertComponentColor0, "color0", Color, Color0, kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentColor1, "color1", Color, Color1, kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentTexCoords0, "2D texture coords set 0", Float2, TexCoord0, kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentTexCoords1, "2D texture coords set 1", Float2, TexCoord1, kTransformNone)
ZKR_VERT_COMPONENT(ZKRVertComponentTexCoords2, "2D texture coords set 2", Float2, TexCoord2, kTransformNone)
