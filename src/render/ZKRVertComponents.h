#pragma once
#include "render/ZKRVertexComponentDesc.h"

// The built-in vertex component kinds. Each gives its one shared description, made on first use
// and kept until the program ends; vertex descriptions point at them.
struct ZKRVertComponentPosition
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponent2DPosition
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentTransformedPosition
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentShortPosition
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentNormal
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentTangent
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentBinormal
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentColor0
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentColor1
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentTexCoords0
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentTexCoords1
{
    static ZKRVertexComponentDesc const* description();
};
struct ZKRVertComponentTexCoords2
{
    static ZKRVertexComponentDesc const* description();
};
