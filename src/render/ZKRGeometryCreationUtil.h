#pragma once

// Index patterns of simple shapes.
class ZKRGeometryCreationUtil
{
public:
    // Two triangles of the quad whose edge i0-i1 faces i2-i3 (i2 across from i0, i3 from i1):
    // (i1, i0, i2) and (i3, i1, i2), both wound as the first, sharing the diagonal i1-i2.
    static void createIndicesForQuad(unsigned short i0, unsigned short i1, unsigned short i2,
                                     unsigned short i3, unsigned short& o0, unsigned short& o1,
                                     unsigned short& o2, unsigned short& o3, unsigned short& o4,
                                     unsigned short& o5)
    {
        o0 = i1;
        o1 = i0;
        o2 = i2;
        o3 = i3;
        o4 = i1;
        o5 = i2;
    }
};
