#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class ZKUXMLNode;

// A value of a particle component that changes over time, read from and written to particle-system
// files and copied into clones by position like the parameters.
class ZKRTrashAnimBase
{
public:
    using List = std::vector<ZKRTrashAnimBase*, ZKAllocator<ZKRTrashAnimBase*, kAllocBucketGeneral>>;

    virtual ~ZKRTrashAnimBase() = default;
    virtual void writeToXML(ZKUXMLNode* parent, ZKStringToken const& name) const = 0;
    virtual bool readFromXML(ZKUXMLNode const* parent, ZKStringToken const& name) = 0;
    virtual bool copyFrom(ZKRTrashAnimBase const* other) = 0;
    virtual char const* getName() const = 0;

    // Each animation reads itself from the child of node named after it.
    static void loadList(List const& list, ZKUXMLNode const* node);
    static void saveList(List const& list, ZKUXMLNode* node);
    // Animation i of to copies animation i of from; true when all did.
    static bool copyList(List const& to, List const& from);
};

// Keys of a float over time: a key's time is the length of the segment ending at it (for the
// first key, how long its value is held from time 0). Evaluating over a step gives the average of
// the piecewise-linear curve over that step.
class ZKRTrashAnim final : public ZKRTrashAnimBase
{
public:
    struct Key
    {
        float value = 0.0f;
        float time = 0.0f;
    };

    explicit ZKRTrashAnim(char const* name) : mName(name) {}

    void writeToXML(ZKUXMLNode* parent, ZKStringToken const& name) const override;
    // A key with a negative time is refused with a report and the animation left as it was.
    bool readFromXML(ZKUXMLNode const* parent, ZKStringToken const& name) override;
    bool copyFrom(ZKRTrashAnimBase const* other) override;
    char const* getName() const override { return mName; }

    void appendKey(Key const& key);
    void reset();
    void start() { reset(); }
    // Advances by dt and gives the curve's average over the step; 0 once finished.
    float evaluate(float dt);

    bool hasKeys() const { return !mKeys.empty(); }
    bool isLooped() const { return mLooped; }
    void setLooped(bool looped) { mLooped = looped; }
    bool isFinished() const { return mFinished; }
    float getCurrentTime() const { return mCurrentTime; }
    float getCurrentValue() const { return mCurrentValue; }

private:
    static constexpr eAllocBucket kAllocBucketKeys = static_cast<eAllocBucket>(43);

    float segmentTime(unsigned int index) const { return mKeys[index].time; }
    // The curve's area over one whole cycle, the hold included.
    float cycleArea() const;

    char const* mName;
    std::vector<Key, ZKAllocator<Key, kAllocBucketKeys>> mKeys;
    float mCurrentValue = 0.0f;
    float mCurrentTime = 0.0f;
    float mTotalLength = 0.0f;
    bool mLooped = false;
    bool mFinished = false;
};
