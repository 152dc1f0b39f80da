#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/rules/IZKComparisonFactoryManager.h"

#include <functional>
#include <map>

// The program's one registry of comparison factories. It owns them: registering a second factory
// for a kind deletes the first.
class ZKComparisonFactoryManager final : public IZKComparisonFactoryManager
{
public:
    ZKComparisonFactoryManager() = default;
    ZKComparisonFactoryManager(ZKComparisonFactoryManager const&) = delete;
    ZKComparisonFactoryManager& operator=(ZKComparisonFactoryManager const&) = delete;
    ~ZKComparisonFactoryManager() override;

    // A description without "ComparisonType" builds nothing.
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
    void addFactory(ZKComparisonFactoryTypes::eFactoryTypes type, IZKComparisonFactory* factory) override;

private:
    static constexpr eAllocBucket kAllocBucketNodes = kAllocBucketLoading;
    using Entry = std::pair<ZKComparisonFactoryTypes::eFactoryTypes const, IZKComparisonFactory*>;
    using FactoryMap =
        std::map<ZKComparisonFactoryTypes::eFactoryTypes, IZKComparisonFactory*,
                 std::less<ZKComparisonFactoryTypes::eFactoryTypes>, ZKAllocator<Entry, kAllocBucketNodes>>;

    FactoryMap mFactories;
};
