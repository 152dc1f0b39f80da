#pragma once

class ZKRVertexDescription;

// Chooses the catalogue layout of a mesh.
class ZKRVertexConverter
{
public:
    // By the number of texture-coordinate sets (0 to 3) and whether there are colours, normals and
    // a tangent frame; the six layouts of that family all exist afterwards. Any other number of
    // sets gives PNT0.
    static ZKRVertexDescription* SetupDecideVertexType(int texCoordSets, bool hasColour, bool hasNormal,
                                                       bool hasTangentFrame);
    // Without a normal the tangent frame does not count.
    static ZKRVertexDescription const&
    decideVertexType(bool hasColour, bool hasNormal, bool hasTangentFrame, ZKRVertexDescription const& p,
                     ZKRVertexDescription const& pd, ZKRVertexDescription const& pn,
                     ZKRVertexDescription const& pnd, ZKRVertexDescription const& pnb,
                     ZKRVertexDescription const& pnbd);
};
