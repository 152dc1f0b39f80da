#pragma once
#include "core/string/ZKIdentifier.h"
#include "game/setting/economy/IQXStatCalculator.h"

class IZKTaskSource;

// The number of tasks carrying a tag, counted the first time it is asked for and kept from then on.
class QXTaskCountStatCalculator final : public IQXStatCalculator
{
public:
    QXTaskCountStatCalculator(IZKTaskSource const& tasks, ZKIdentifier const& tag) : mTasks(tasks), mTag(tag) {}

    void outputStatText(ZKString& text) override;

private:
    IZKTaskSource const& mTasks;
    ZKIdentifier mTag;
    int mResult = -1;
};
