/*
 * Morphs positions on the processor for meshes with a fast vertex format. Asking for the format
 * starts the work: the base's vertex bytes are copied, a copy of the format is pointed at them,
 * and each weighted section is added in turn. Since every run starts from the base's bytes, the
 * result follows the current weights and does not build up from call to call.
 */
#include "render/model/ZKRMorphableFastMeshSource.h"

#include "core/math/FloatEqual.h"
#include "render/ZKRFastVertexComponentFetch.h"
#include "render/model/ZKRMorphMeshSection.h"

#include <algorithm>
#include <cmath>

namespace
{
using Format = ZKRFastVertexFormat;
} // namespace

ZKRFastVertexFormat const* ZKRMorphableFastMeshSource::getFastVertexFormat() const
{
    // Each call on a source that is not static morphs again, so fetch the format once per use and
    // not once per vertex.
    if (!isStatic())
    {
        morphVertices();
    }
    return mHasFormat ? &mFormat : getBaseSource().getFastVertexFormat();
}

bool ZKRMorphableFastMeshSource::getVertexComponentAtIndex(unsigned int index,
                                                           Format::VE_Types_Enum const& type,
                                                           IZKRVertexComponentIO& io) const
{
    return ZKRFastVertexComponentFetch::getAtIndex(*this, index, type, io);
}

void ZKRMorphableFastMeshSource::allocateMorphedVertsBuffer(unsigned long bytes) const
{
    // A buffer already held is kept whatever its size; gatherBaseData then decides whether it is
    // large enough.
    if (getMorphedVerts() == nullptr)
    {
        allocateMorphedVerts(bytes);
    }
}

void ZKRMorphableFastMeshSource::morphVertices() const
{
    Format const* const base = getBaseSource().getFastVertexFormat();
    if (base == nullptr)
    {
        return;
    }
    // The copy spans the base's vertices from the first position on: the device reads a rigid
    // mesh's interleaved stream from the position buffer, the last vertex's later attributes too.
    Format::BufferAttributes const& position = base->GetVertexFormat()[Format::VE_Position];
    auto const* const positions = static_cast<unsigned char const*>(base->GetRawBuffer(Format::VE_Position));
    unsigned int const count = base->getVertexCount();
    if (positions == nullptr || position.componentSize == 0 || count == 0)
    {
        return;
    }
    // The last vertex reaches to the end of its stride and no further. With 10 vertices, stride
    // 32, offset 8 and positions of 12 bytes it takes 24 bytes, so 9 * 32 + 24 = 312 are copied.
    // When the stride does not exceed the offset, the position's own size is used, which also
    // keeps the subtraction from wrapping.
    unsigned long const lastVertex =
        position.stride > position.offset ? std::max(position.GetFullSize(), position.stride - position.offset)
                                          : position.GetFullSize();
    unsigned long const bytes = static_cast<unsigned long>(count - 1) * position.stride + lastVertex;
    // Nothing in the format has changed yet at this point, so a failed copy leaves the earlier
    // state in force.
    if (!gatherBaseData(bytes, positions))
    {
        return;
    }
    // The whole format is taken over first and the position repointed after it; the other way
    // round the assignment would bring back the base's buffer.
    mFormat = *base;
    mFormat.PointAtNewBuffer(Format::VE_Position, getMorphedVerts());
    mHasFormat = true;
    for (ZKRMorphInstance::MeshSectionInstance const& entry : gatherWeightedSections())
    {
        addSection(entry);
    }
}

void ZKRMorphableFastMeshSource::addSection(ZKRMorphInstance::MeshSectionInstance const& entry) const
{
    ZKRMorphMeshSection const& target = *entry.section;
    if (target.getVertexCount() == 0 || std::fabs(entry.weight) <= kEpsilon)
    {
        return;
    }
    ZKRMorphMeshSection const* const base = entry.baseSection;
    int const baseCount = base != nullptr ? base->getVertexCount() : 0;
    unsigned int const vertexCount = mFormat.getVertexCount();
    // Both index lists ascend, so the base's cursor walks along with the target's vertices.
    int j = 0;
    // For base indices 2, 5, 9 and target indices 5, 7: vertex 5 moves the cursor to slot 1 and
    // matches; vertex 7 moves it to slot 2, where 9 does not match, so no base difference is
    // fetched.
    for (int i = 0; i < target.getVertexCount(); ++i)
    {
        int const v = target.getVertexIndex(i);
        ZKUVector3 p;
        // The sign is tested before the cast, as a negative index would become a large unsigned
        // one. Skipping a vertex leaves the base's cursor where it is, which is fine because the
        // next index is higher.
        if (v < 0 || static_cast<unsigned int>(v) >= vertexCount ||
            !mFormat.GetElementAsUserType(static_cast<unsigned int>(v), Format::VE_Position, p))
        {
            continue;
        }
        ZKUVector3 baseDifference;
        if (j < baseCount)
        {
            // Stopping at the last slot keeps j valid for the comparison that follows.
            while (j < baseCount - 1 && base->getVertexIndex(j) < v)
            {
                ++j;
            }
            if (base->getVertexIndex(j) == v)
            {
                baseDifference = base->getDifference(j);
            }
        }
        // The base's share is taken off before the target's weight applies. On one axis, a
        // difference of 4, a base difference of 1 at weight 0.5 and a target weight of 0.5 add (4
        // - 0.5) * 0.5 = 1.75.
        p += (target.getDifference(i) - baseDifference * entry.baseWeight) * entry.weight;
        // Stored at once, so the next target reads this sum back, including any rounding by the
        // encoding.
        mFormat.SetElementFromUserType(static_cast<unsigned int>(v), Format::VE_Position, p);
    }
}
