/*
 * Builds a morph space by walking down nested property maps, one method for each level: space,
 * group, target, mesh and section. Each level visits the map elements of its list and passes them
 * to the next level. A target is filled completely before the space takes it over, while sections
 * are appended one at a time, because their position is their index.
 */
#include "render/model/ZKRMorphSpaceFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "render/model/ZKRMorphSpace.h"
#include "render/model/ZKRMorphTarget.h"
#include "render/model/ZKRPropKeys.h"
#include "render/model/ZKRPropertyMapElements.h"

namespace
{
// The section of n vertices from the two lists, or one without vertices when either list is
// missing or has the wrong length.
ZKRMorphMeshSection* readSection(int sectionSize, int n, ZKPropertyIntList const* indices,
                                 ZKPropertyFloatList const* differences)
{
    // The lists are taken whole or not at all: n = 2 needs 2 indices and 6 differences, and with
    // only 5 differences the section gets no vertices. Testing n > 0 first keeps a negative count
    // from turning into a huge unsigned one.
    bool const whole = n > 0 && indices != nullptr && differences != nullptr &&
                       indices->size() == static_cast<unsigned long>(n) &&
                       differences->size() == 3ul * static_cast<unsigned long>(n);
    auto* const section =
        new (ZKRMorphMeshSection::kAllocBucket) ZKRMorphMeshSection(sectionSize, whole ? n : 0);
    for (int i = 0; section != nullptr && whole && i < n; ++i)
    {
        // The differences lie as x, y, z triples, so vertex 1 reads floats 3, 4 and 5.
        float const* const d = differences->data() + 3 * i;
        section->setVertex(i, (*indices)[i], ZKUVector3(d[0], d[1], d[2]));
    }
    // May be null when the allocation failed; the caller appends it all the same, to keep the
    // later sections at their index.
    return section;
}
} // namespace

ZKURefCountedPtr<IZKRMorphSpace> ZKRMorphSpaceFactory::create(ZKUResourceName const& name,
                                                              IZKPropertyMap const& map) const
{
    auto* const space = new (ZKRMorphSpace::kAllocBucket) ZKRMorphSpace(name);
    if (space != nullptr)
    {
        loadMorphSpace(*space, map);
    }
    // Null only when the space could not be allocated; a map without usable groups gives an empty
    // space.
    return ZKURefCountedPtr<IZKRMorphSpace>(space);
}

void ZKRMorphSpaceFactory::loadMorphSpace(ZKRMorphSpace& space, IZKPropertyMap const& map) const
{
    forEachMapElement(map, kMorphGroupsToken,
                      [&](IZKPropertyMap const& group) { loadMorphGroup(space, group); });
}

void ZKRMorphSpaceFactory::loadMorphGroup(ZKRMorphSpace& space, IZKPropertyMap const& group) const
{
    ZKStringToken const* const name = group.getPropertyPointerConst<ZKStringToken>(kNameToken);
    if (name == nullptr)
    {
        return;
    }
    // A group whose list yields no target never reaches addMorphTarget and so is not created. Two
    // groups of the same name end up in one, where a later target replaces an earlier one of the
    // same name.
    forEachMapElement(group, kMorphTargetsToken,
                      [&](IZKPropertyMap const& target) { loadMorphTarget(space, *name, target); });
}

void ZKRMorphSpaceFactory::loadMorphTarget(ZKRMorphSpace& space, ZKStringToken const& group,
                                           IZKPropertyMap const& target) const
{
    // The name is checked before the allocation, so leaving here has nothing to free.
    ZKStringToken const* const name = target.getPropertyPointerConst<ZKStringToken>(kNameToken);
    if (name == nullptr)
    {
        return;
    }
    auto* const morphTarget = new (ZKRMorphTarget::kAllocBucket) ZKRMorphTarget;
    if (morphTarget == nullptr)
    {
        return;
    }
    // The sections must be loaded before the handover, since addMorphTarget may destroy the
    // target.
    loadMorphMesh(*morphTarget, target);
    space.addMorphTarget(group, *name, morphTarget);
}

void ZKRMorphSpaceFactory::loadMorphMesh(ZKRMorphTarget& target, IZKPropertyMap const& map) const
{
    forEachMapElement(map, kMorphMeshSectionsToken,
                      [&](IZKPropertyMap const& section) { loadMorphMeshSection(target, section); });
}

void ZKRMorphSpaceFactory::loadMorphMeshSection(ZKRMorphTarget& target, IZKPropertyMap const& section) const
{
    // Absent numbers read as 0, which gives a section without vertices that still takes its place:
    // if the second of three is malformed, the third is still found at index 2.
    target.addMorphMeshSection(
        readSection(section.getInt(kSectionSizeToken, 0), section.getInt(kNumVertsToken, 0),
                    section.getPropertyPointerConst<ZKPropertyIntList>(kVertIndicesToken),
                    section.getPropertyPointerConst<ZKPropertyFloatList>(kVertDifsToken)));
}
