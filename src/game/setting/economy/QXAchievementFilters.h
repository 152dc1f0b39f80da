#pragma once
#include "core/string/ZKIdentifier.h"
#include "logic/IZKProducer.h"
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/IZKTaskTagSource.h"

#include <array>
#include <memory>

class IZKTaskSource;
class ZKARecentTasks;
class ZKAUnlockManager;

// The achievement browser's five fixed lists of the current category's achievements: 0 all, 1
// recently completed, 2 those that award stars, 3 none, 4 all ordered by how many unlockables each
// opens. The category set on it is the tag its lists select by.
class QXAchievementFilters final : public IZKTaskTagSource
{
public:
    static constexpr unsigned int kFilterCount = 5;

    QXAchievementFilters(IZKTaskSource const& tasks, ZKARecentTasks& recent, ZKAUnlockManager const& unlocks);

    void setCategory(ZKIdentifier const& category) { mCategory = category; }
    ZKIdentifier getTag() const override { return mCategory; }
    // An index of kFilterCount or more leaves out untouched.
    void getAchievements(unsigned int filter, IZKProducer<IZKAGameTask>::Items& out) const;
    unsigned int getDefaultIndex() const { return 0; }

private:
    std::array<std::unique_ptr<IZKProducer<IZKAGameTask>>, kFilterCount> mProducers;
    ZKIdentifier mCategory;
};
