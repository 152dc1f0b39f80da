/*
 * Builds nested property maps from the inside out. Small helpers set one key or wrap a list of
 * maps, and the morph helpers combine them: sections go into a target, targets into a group,
 * groups into a file. A morph description is built separately, as a list of entries naming a
 * target and its weight. The helpers change the map they are given and hand it back, which is what
 * lets the calls nest.
 */
#pragma once
// Property maps of morph-space files and morph descriptions, built in code for the morph tests.
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"

#include <initializer_list>
#include <utility>
#include <vector>

using MapPtr = ZKURefCountedPtr<IZKPropertyMap>;

inline MapPtr newMap()
{
    return MapPtr(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The pointer is taken by value but the map behind it is shared, so the caller's own pointer sees
// the new property too.
template <class T> MapPtr with(MapPtr map, ZKPropertyKey const& key, T const& value)
{
    map->setProperty(key, value, kAllocBucketGeneral);
    return map;
}

// The maps as a vector under key.
inline MapPtr withMaps(MapPtr map, ZKPropertyKey const& key, std::initializer_list<MapPtr> elements)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (MapPtr const& element : elements)
    {
        // Elements are added in the order given, so a test decides the order in which a reader
        // meets them.
        list->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kAllocBucketGeneral, element));
    }
    return with(std::move(map), key, list);
}

// A section moving the listed vertices by the listed differences.
inline MapPtr section(std::vector<std::pair<int, ZKUVector3>> const& moves)
{
    // Two parallel lists: moves {3, (1,2,3)} and {7, (0,4,0)} give indices 3, 7 and differences 1,
    // 2, 3, 0, 4, 0. The differences of entry i therefore start at 3 * i.
    ZKPropertyIntList indices;
    ZKPropertyFloatList differences;
    for (auto const& [index, d] : moves)
    {
        indices.push_back(index);
        differences.insert(differences.end(), {d.x, d.y, d.z});
    }
    // Counts the moved vertices listed here, not the vertices of the mesh.
    MapPtr map = with(newMap(), kNumVertsToken, static_cast<int>(moves.size()));
    map = with(map, kVertIndicesToken, indices);
    return with(map, kVertDifsToken, differences);
}

inline MapPtr target(char const* name, std::initializer_list<MapPtr> sections)
{
    return withMaps(with(newMap(), kNameToken, ZKStringToken(name)), kMorphMeshSectionsToken, sections);
}

inline MapPtr group(char const* mesh, std::initializer_list<MapPtr> targets)
{
    return withMaps(with(newMap(), kNameToken, ZKStringToken(mesh)), kMorphTargetsToken, targets);
}

inline MapPtr morphSpaceFile(std::initializer_list<MapPtr> groups)
{
    return withMaps(newMap(), kMorphGroupsToken, groups);
}

struct DescEntry
{
    char const* target;
    float weight;
    char const* base;
};

inline MapPtr morphDescFile(std::initializer_list<DescEntry> entries)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (DescEntry const& e : entries)
    {
        MapPtr entry = with(newMap(), kMorphTargetNameToken, ZKStringToken(e.target));
        entry = with(entry, kMorphWeightToken, e.weight);
        // A null base leaves the key out altogether, which a reader can tell apart from an empty
        // name.
        if (e.base != nullptr)
        {
            entry = with(entry, kMorphBaseNameToken, ZKStringToken(e.base));
        }
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entry));
    }
    return with(newMap(), kMorphInstanceDescToken, list);
}
