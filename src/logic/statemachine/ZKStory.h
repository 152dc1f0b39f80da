/*
 * Holds a story's states with their IDs, at most one of them current, and the data its events may
 * use. The story is active exactly while mCurrent is set; start leaves a story without states
 * inactive.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/statemachine/IZKStory.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>
#include <vector>

class IZKStoryState;

// A story over its states in file order; it owns them.
class ZKStory final : public IZKStory
{
public:
    using States = std::vector<IZKStoryState*, ZKAllocator<IZKStoryState*, kAllocBucketGeneral>>;

    // Makes this story the parent of every state.
    ZKStory(States const& states, ZKStringToken const& id);
    // A copy would delete the same states twice.
    ZKStory(ZKStory const&) = delete;
    ZKStory& operator=(ZKStory const&) = delete;
    ~ZKStory() override;

    void start() override;
    void stop() override;
    bool isActive() const override { return mCurrent != nullptr; }
    ZKStringToken const& getID() const override { return mId; }
    ZKURefCountedPtr<IZKPropertyMap> getDynamicEventData() const override { return mDynamicEventData; }
    void setDynamicEventData(ZKURefCountedPtr<IZKPropertyMap> map) override
    {
        mDynamicEventData = std::move(map);
    }
    void activateStoryState(unsigned int stateId) override;

private:
    using Entry = std::pair<unsigned int, IZKStoryState*>;

    void destroyStoryStates();

    // Pairs of ID and owned state; start takes the front one, so the order matters.
    std::vector<Entry, ZKAllocator<Entry, kAllocBucketGeneral>> mStates;
    IZKStoryState* mCurrent = nullptr;
    ZKStringToken mId;
    // Read by the states as they are entered and left.
    ZKURefCountedPtr<IZKPropertyMap> mDynamicEventData;
};
