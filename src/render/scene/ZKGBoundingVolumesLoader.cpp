/*
 * Turns the attributes of one user channel into the spheres and boxes of a single mesh section.
 * The loader finds the channel, then the attribute group of the same name inside it, and walks
 * that group. Each name is copied to a local buffer and split into section and kind, and the
 * floats are read only when both fit. All volumes found are added to one bounds object, which the
 * caller receives, or null when the section has none.
 */
#include "render/scene/ZKGBoundingVolumesLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "physkit/hkClass.h"
#include "physkit/hkxAnimatedFloat.h"
#include "physkit/hkxAttributeGroup.h"
#include "physkit/hkxMesh.h"
#include "physkit/hkxMeshUserChannelInfo.h"
#include "render/ZKRAABox.h"
#include "render/ZKRMeshBounds.h"
#include "render/ZKRSphere.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The volume's values when the attribute holds an "hkxAnimatedFloat" of exactly count of them.
float const* valuesOf(hkxAttribute const& attribute, int count)
{
    // The class name has to match before the cast, because the float count is itself read through
    // the cast pointer.
    hkClass const* const klass = attribute.m_value.m_class;
    if (klass == nullptr || std::strcmp(klass->getName(), "hkxAnimatedFloat") != 0)
        return nullptr;
    auto const* const value = static_cast<hkxAnimatedFloat const*>(attribute.m_value.m_object);
    return value != nullptr && value->m_numFloats == count ? value->m_floats : nullptr;
}

// Splits "section,kind" in place: true when there are exactly two non-empty pieces and the first is
// a decimal number.
bool splitName(char* name, long& section, char const*& kind)
{
    char* const comma = std::strchr(name, ',');
    // Turns away "3", ",Sphere", "3," and "3,Sphere,x" while the buffer is still unchanged.
    if (comma == nullptr || comma == name || comma[1] == '\0' || std::strchr(comma + 1, ',') != nullptr)
        return false;
    *comma = '\0';
    kind = comma + 1;
    char* end = nullptr;
    section = std::strtol(name, &end, 10);
    // In "3,Sphere" the number ends at the terminator written over the comma; in "3b,Sphere" it
    // ends at the 'b', so the name is refused.
    return *end == '\0';
}

// Passes on the object made for an earlier volume, or allocates it for the first one; null when
// that allocation fails.
ZKRMeshBounds* boundsFor(ZKRMeshBounds* bounds)
{
    return bounds != nullptr ? bounds : new (ZKGBoundingVolumesLoader::kAllocBucket) ZKRMeshBounds();
}
} // namespace

IZKRMeshBounds* ZKGBoundingVolumesLoader::loadBoundingVolumes(hkxMesh const& mesh, int section) const
{
    hkxMeshUserChannelInfo const* const info = findUserChannelInfo(kZKBoundingVolumes, mesh);
    hkxAttributeGroup const* const group =
        info != nullptr ? info->findAttributeGroupByName(kZKBoundingVolumes) : nullptr;
    if (group == nullptr)
        return nullptr;
    ZKRMeshBounds* bounds = nullptr;
    for (hkInt32 i = 0; i < group->m_numAttributes; ++i)
    {
        hkxAttribute const& attribute = group->m_attributes[i];
        char const* const text = attribute.m_name != nullptr ? attribute.m_name : "";
        // Must come before the strcpy: a name of 127 characters fits with its terminator, one of
        // 128 is reported instead.
        if (std::strlen(text) >= kNameBufferSize)
        {
            ZKString message;
            message.printf("Bounding volume \"%.40s...\": the name is longer than %lu characters; the volume "
                           "is skipped.",
                           text, kNameBufferSize - 1);
            mErrors.report(message.c_str());
            continue;
        }
        char name[kNameBufferSize];
        std::strcpy(name, text);
        long index = 0;
        char const* kind = nullptr;
        // Names of another form or another section are passed over without a report: for section
        // 2, "2,AABox" goes on and "3,AABox" does not.
        if (!splitName(name, index, kind) || index != section)
            continue;
        if (std::strcmp(kind, "Sphere") == 0)
        {
            // The values are checked first and the object is made second, so an attribute with the
            // wrong number of floats does not leave an empty bounds object behind.
            if (float const* v = valuesOf(attribute, 4);
                v != nullptr && (bounds = boundsFor(bounds)) != nullptr)
                bounds->addSphere(ZKRSphere(ZKUVector3(v[0], v[1], v[2]), v[3]));
        }
        else if (std::strcmp(kind, "AABox") == 0)
        {
            if (float const* v = valuesOf(attribute, 6);
                v != nullptr && (bounds = boundsFor(bounds)) != nullptr)
                bounds->addBox(ZKRAABox(ZKUVector3(v[0], v[1], v[2]), ZKUVector3(v[3], v[4], v[5])));
        }
    }
    return bounds;
}

hkxMeshUserChannelInfo const* ZKGBoundingVolumesLoader::findUserChannelInfo(char const* name,
                                                                            hkxMesh const& mesh)
{
    for (hkInt32 i = 0; i < mesh.m_numUserChannelInfos; ++i)
    {
        hkxMeshUserChannelInfo const* const info = mesh.m_userChannelInfos[i];
        if (info != nullptr && info->m_name != nullptr && std::strcmp(info->m_name, name) == 0)
            return info;
    }
    return nullptr;
}
