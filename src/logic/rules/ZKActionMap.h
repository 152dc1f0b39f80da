#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/rules/IZKResettableAction.h"

#include <functional>
#include <map>

// Containers of test-to-action pairs by key, sorted by key and owned. A key may hold no container;
// executing it then does nothing, as does executing a key not in the map.
template <class Key> class ZKActionMap
{
public:
    ZKActionMap() = default;
    ZKActionMap(ZKActionMap const&) = delete;
    ZKActionMap& operator=(ZKActionMap const&) = delete;
    ~ZKActionMap()
    {
        for (Entry& entry : mActions)
        {
            delete entry.second;
        }
    }

    // Takes ownership of action (may be null); a key stored before keeps its first action and the
    // new one is deleted.
    void insert(Key const& key, IZKResettableAction* action)
    {
        if (!mActions.emplace(key, action).second)
        {
            delete action;
        }
    }
    void execute(Key const& key)
    {
        auto const found = mActions.find(key);
        if (found != mActions.end() && found->second != nullptr)
        {
            found->second->execute();
        }
    }
    bool contains(Key const& key) const { return mActions.find(key) != mActions.end(); }
    unsigned long size() const { return mActions.size(); }

private:
    using Entry = std::pair<Key const, IZKResettableAction*>;

    std::map<Key, IZKResettableAction*, std::less<Key>, ZKAllocator<Entry, kAllocBucketGeneral>> mActions;
};
