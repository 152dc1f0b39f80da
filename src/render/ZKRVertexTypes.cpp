/*
 * Turns a list of vertex component types into one composed layout type and hands out that type's
 * shared description. A getter only names its components, in order; shared checks for the
 * renderer, Compose nests the list into a ZKRVertexComposer type, and that type's get receives a
 * callback that registers a description with the renderer. The layout is chosen wholly at compile
 * time, so the order of the list is part of the type: the same components in another order give a
 * different composer. The getters return null until gR is set.
 */
#include "render/ZKRVertexTypes.h"

#include "render/ZKRRenderer.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexComposer.h"

namespace
{
template <class... Kinds> struct Compose;
// Ends the recursion: an empty list becomes the end marker, which therefore closes each composed
// layout.
template <> struct Compose<>
{
    using type = ZKRVertComponentEndList;
};
// Takes the first component off and composes the rest inside it. For position and colour 0 the
// result is ZKRVertexComposer<ZKRVertComponentPosition, ZKRVertexComposer<ZKRVertComponentColor0,
// ZKRVertComponentEndList>>.
template <class Kind, class... Rest> struct Compose<Kind, Rest...>
{
    using type = ZKRVertexComposer<Kind, typename Compose<Rest...>::type>;
};

// The components cannot be deduced from an argument, so each caller must spell them out.
template <class... Kinds> ZKRVertexDescription* shared()
{
    // Tested before get is reached, because the callback below dereferences gR. A call made too
    // early leaves the composer untouched, and a later one can still succeed.
    if (gR == nullptr)
    {
        return nullptr;
    }
    // The callback captures nothing: it reads the global gR when it runs.
    return Compose<Kinds...>::type::get([](ZKRVertexDescription* d) { gR->registerVertexDescription(d); });
}
} // namespace

// The shortest list: one composer directly around the end marker.
ZKRVertexDescription* GetZKRVertexP_VertexDesc()
{
    return shared<ZKRVertComponentPosition>();
}

ZKRVertexDescription* GetZKRVertexPD_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentColor0>();
}

ZKRVertexDescription* GetZKRVertexPN_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal>();
}

// Normal comes before colour here and in the longer lists that have both.
ZKRVertexDescription* GetZKRVertexPND_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentColor0>();
}

// The single B stands for two components, tangent and then binormal, so this layout has four
// components, not three.
ZKRVertexDescription* GetZKRVertexPNB_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal>();
}

ZKRVertexDescription* GetZKRVertexPNBD_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentColor0>();
}

ZKRVertexDescription* GetZKRVertexPT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentTexCoords0>();
}

ZKRVertexDescription* GetZKRVertexPDT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentColor0, ZKRVertComponentTexCoords0>();
}

ZKRVertexDescription* GetZKRVertexPNT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTexCoords0>();
}

ZKRVertexDescription* GetZKRVertexPNDT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentColor0,
                  ZKRVertComponentTexCoords0>();
}

ZKRVertexDescription* GetZKRVertexPNBT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentTexCoords0>();
}

// Shows the full order the lists keep: position, normal, tangent, binormal, colour, texture
// coordinates. A list without some of these closes up but keeps the order of the others.
ZKRVertexDescription* GetZKRVertexPNBDT0_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentColor0, ZKRVertComponentTexCoords0>();
}

// Texture coordinate sets go last, in rising order.
ZKRVertexDescription* GetZKRVertexPT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPDT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentColor0, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPNT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPNDT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentColor0,
                  ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPNBT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPNBDT0T1_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentColor0, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1>();
}

ZKRVertexDescription* GetZKRVertexPT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1,
                  ZKRVertComponentTexCoords2>();
}

ZKRVertexDescription* GetZKRVertexPDT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentColor0, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1, ZKRVertComponentTexCoords2>();
}

ZKRVertexDescription* GetZKRVertexPNT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1, ZKRVertComponentTexCoords2>();
}

ZKRVertexDescription* GetZKRVertexPNDT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentColor0,
                  ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1, ZKRVertComponentTexCoords2>();
}

ZKRVertexDescription* GetZKRVertexPNBT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentTexCoords0, ZKRVertComponentTexCoords1,
                  ZKRVertComponentTexCoords2>();
}

// The longest list, with eight components and so eight nested composers.
ZKRVertexDescription* GetZKRVertexPNBDT0T1T2_VertexDesc()
{
    return shared<ZKRVertComponentPosition, ZKRVertComponentNormal, ZKRVertComponentTangent,
                  ZKRVertComponentBinormal, ZKRVertComponentColor0, ZKRVertComponentTexCoords0,
                  ZKRVertComponentTexCoords1, ZKRVertComponentTexCoords2>();
}

// Differs from the PDT0 layout only in its first component, which is enough to make it a separate
// type with its own description.
ZKRVertexDescription* GetZKRVertex2DPDT0_VertexDesc()
{
    return shared<ZKRVertComponent2DPosition, ZKRVertComponentColor0, ZKRVertComponentTexCoords0>();
}

// The short position replaces the ordinary one as first component; the two layouts share no
// composer type.
ZKRVertexDescription* GetZKRVertexSP_VertexDesc()
{
    return shared<ZKRVertComponentShortPosition>();
}

ZKRVertexDescription* GetZKRVertexSPD_VertexDesc()
{
    return shared<ZKRVertComponentShortPosition, ZKRVertComponentColor0>();
}

// The one layout with a second colour, placed straight after the first.
ZKRVertexDescription* GetZKRVertexSPD0D1_VertexDesc()
{
    return shared<ZKRVertComponentShortPosition, ZKRVertComponentColor0, ZKRVertComponentColor1>();
}
