#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/statemachine/IZKStateAction.h"

#include <vector>

// Runs each moment of every member in order; the list owns its members.
class ZKStateActionList final : public IZKStateAction
{
public:
    using Members = std::vector<IZKStateAction*, ZKAllocator<IZKStateAction*, kAllocBucketGeneral>>;

    explicit ZKStateActionList(Members const& members) : mMembers(members) {}
    ZKStateActionList(ZKStateActionList const&) = delete;
    ZKStateActionList& operator=(ZKStateActionList const&) = delete;
    ~ZKStateActionList() override;

    void executeOnEnter() override;
    void executeOnUpdate() override;
    void executeOnExit() override;

private:
    Members mMembers;
};
