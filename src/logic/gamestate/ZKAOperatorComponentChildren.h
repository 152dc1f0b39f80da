#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKAGameStateOperatorLogger;
class IZKGameStateOperatorComponent;
class IZKPropertyMap;
class ZKPropertyKey;
struct ZKAOperatorComponentServices;

// The children of a composite component, in order and owned. Descriptions that build nothing are
// left out, so a missing child never runs.
class ZKAOperatorComponentChildren
{
public:
    ZKAOperatorComponentChildren() = default;
    ZKAOperatorComponentChildren(ZKAOperatorComponentChildren const&) = delete;
    ZKAOperatorComponentChildren& operator=(ZKAOperatorComponentChildren const&) = delete;
    ~ZKAOperatorComponentChildren();

    // One child per element of the description's "OperatorComponents" vector.
    void addAll(IZKPropertyMap const& description, IZKAGameStateOperatorLogger& logger,
                ZKAOperatorComponentServices const& services);
    // The child of the description's "OperatorComponent"; null when it builds nothing.
    static IZKGameStateOperatorComponent* createOne(IZKPropertyMap const& description,
                                                    IZKAGameStateOperatorLogger& logger,
                                                    ZKAOperatorComponentServices const& services);
    // Takes ownership; null is ignored.
    void add(IZKGameStateOperatorComponent* child);

    auto begin() const { return mChildren.begin(); }
    auto end() const { return mChildren.end(); }
    unsigned long size() const { return mChildren.size(); }

private:
    std::vector<IZKGameStateOperatorComponent*,
                ZKAllocator<IZKGameStateOperatorComponent*, kAllocBucketGeneral>>
        mChildren;
};
