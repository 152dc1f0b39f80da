#pragma once
#include "core/math/ZKUTransform.h"

#include <map>
#include <string>
#include <vector>

class ZKStringToken;
struct hkxNode;
struct hkxScene;

// The world transforms of a scene's helper locators: named, animated nodes with nothing attached.
// A name used by two helpers finds the later one.
class ZKGSceneHelperList
{
public:
    explicit ZKGSceneHelperList(hkxScene const& scene);
    virtual ~ZKGSceneHelperList() = default;

    // The helper's index, or -1.
    virtual long getHelperIndex(ZKStringToken const& name) const;
    // False, leaving out, when the name or index is no helper's.
    virtual bool getHelperLocation(ZKStringToken const& name, ZKUTransform& out) const;
    virtual bool getHelperLocation(unsigned long index, ZKUTransform& out) const;

    // The nodes of the subtree, node included; 0 for null.
    static unsigned long countDescendents(hkxNode const* node);

private:
    void collect(hkxNode const* node, ZKUTransform const& parentWorld);

    std::map<std::string, std::size_t> mIndex;
    std::vector<ZKUTransform> mTransforms;
};
