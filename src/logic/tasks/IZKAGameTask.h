#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"

#include <vector>

class IZKDataSourceContainer;
struct ZKGameTaskScoreData;
struct ZKGameTaskUIData;

// One achievement, award or challenge: an identified record with search tags, display and score
// data, a progress variable, and activations that run while the task is active.
class IZKAGameTask
{
public:
    static constexpr eAllocBucket kAllocBucketTasks = static_cast<eAllocBucket>(57);
    using Tags = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, kAllocBucketTasks>>;
    using Tasks = std::vector<IZKAGameTask*, ZKAllocator<IZKAGameTask*, kAllocBucketTasks>>;

    virtual ~IZKAGameTask() = default;
    // Starts the activations; nothing for a complete task.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual bool isComplete() const = 0;
    virtual void setComplete() = 0;
    virtual void reset() = 0;
    virtual ZKIdentifier const& getID() const = 0;
    // True, and the task appended to out, when it carries every tag (an empty list matches).
    virtual bool hasTags(Tags const& tags, Tasks& out) = 0;
    virtual void getUIData(ZKGameTaskUIData& out) const = 0;
    virtual void getScoreData(ZKGameTaskScoreData& out) const = 0;
    // From 0 to 1; 1 for a complete task.
    virtual float calculateProgress(IZKDataSourceContainer const& dataSources) const = 0;
};
