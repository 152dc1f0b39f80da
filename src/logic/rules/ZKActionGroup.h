#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/rules/IZKAction.h"

#include <vector>

// Runs its members in description order, each once per execution; the group owns them.
class ZKActionGroup final : public IZKAction
{
public:
    using Members = std::vector<IZKAction*, ZKAllocator<IZKAction*, kAllocBucketGeneral>>;

    explicit ZKActionGroup(Members members) : mMembers(std::move(members)) {}
    ZKActionGroup(ZKActionGroup const&) = delete;
    ZKActionGroup& operator=(ZKActionGroup const&) = delete;
    ~ZKActionGroup() override;

    void execute() override;

private:
    Members mMembers;
};
