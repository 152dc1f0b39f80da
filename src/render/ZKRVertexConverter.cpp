/*
 * Picks a shared vertex layout from what a mesh contains. The number of texture-coordinate sets
 * selects a row of getters, all six layouts of that row are fetched, and the three flags then
 * select one of them. The column order of the table has to match the parameter order of
 * decideVertexType, because the row is passed on by position.
 */
#include "render/ZKRVertexConverter.h"

#include "render/ZKRVertexTypes.h"

namespace
{
using Getter = ZKRVertexDescription* (*)();

// P, PD, PN, PND, PNB and PNBD of each number of texture-coordinate sets.
constexpr Getter kFamilies[4][6] = {
    {GetZKRVertexP_VertexDesc, GetZKRVertexPD_VertexDesc, GetZKRVertexPN_VertexDesc,
     GetZKRVertexPND_VertexDesc, GetZKRVertexPNB_VertexDesc, GetZKRVertexPNBD_VertexDesc},
    {GetZKRVertexPT0_VertexDesc, GetZKRVertexPDT0_VertexDesc, GetZKRVertexPNT0_VertexDesc,
     GetZKRVertexPNDT0_VertexDesc, GetZKRVertexPNBT0_VertexDesc, GetZKRVertexPNBDT0_VertexDesc},
    {GetZKRVertexPT0T1_VertexDesc, GetZKRVertexPDT0T1_VertexDesc, GetZKRVertexPNT0T1_VertexDesc,
     GetZKRVertexPNDT0T1_VertexDesc, GetZKRVertexPNBT0T1_VertexDesc, GetZKRVertexPNBDT0T1_VertexDesc},
    {GetZKRVertexPT0T1T2_VertexDesc, GetZKRVertexPDT0T1T2_VertexDesc, GetZKRVertexPNT0T1T2_VertexDesc,
     GetZKRVertexPNDT0T1T2_VertexDesc, GetZKRVertexPNBT0T1T2_VertexDesc, GetZKRVertexPNBDT0T1T2_VertexDesc},
};
} // namespace

// With two sets, a colour, a normal and no tangent frame, row 2 is fetched and its column 3 is
// returned, the PNDT0T1 layout.
ZKRVertexDescription* ZKRVertexConverter::SetupDecideVertexType(int texCoordSets, bool hasColour,
                                                                bool hasNormal, bool hasTangentFrame)
{
    if (texCoordSets < 0 || texCoordSets > 3)
    {
        return GetZKRVertexPNT0_VertexDesc();
    }
    ZKRVertexDescription* family[6];
    for (int i = 0; i < 6; ++i)
    {
        // Calling every getter, not just the one needed, is what makes the whole family exist
        // afterwards. One missing layout makes the result null, even if it would not have been
        // chosen.
        family[i] = kFamilies[texCoordSets][i]();
        if (family[i] == nullptr)
        {
            return nullptr;
        }
    }
    // Casting const away is valid because the references come from the non-const pointers in
    // family.
    return const_cast<ZKRVertexDescription*>(&decideVertexType(hasColour, hasNormal, hasTangentFrame,
                                                               *family[0], *family[1], *family[2], *family[3],
                                                               *family[4], *family[5]));
}

ZKRVertexDescription const&
ZKRVertexConverter::decideVertexType(bool hasColour, bool hasNormal, bool hasTangentFrame,
                                     ZKRVertexDescription const& p, ZKRVertexDescription const& pd,
                                     ZKRVertexDescription const& pn, ZKRVertexDescription const& pnd,
                                     ZKRVertexDescription const& pnb, ZKRVertexDescription const& pnbd)
{
    // Tested first, so a mesh with a colour and a tangent frame but no normal gets pd.
    if (!hasNormal)
    {
        return hasColour ? pd : p;
    }
    if (hasTangentFrame)
    {
        return hasColour ? pnbd : pnb;
    }
    return hasColour ? pnd : pn;
}
