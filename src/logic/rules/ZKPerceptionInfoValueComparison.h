#pragma once
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

#include <memory>

// Base of the perception tests that hand one value of the record in their slot to a value test
// (Test: ZKFloatComparison or ZKBoolComparison), which they own.
template <class Test> class ZKPerceptionInfoValueComparison : public IZKComparison
{
public:
    using Value = typename Test::Value;

    ZKPerceptionInfoValueComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, Test* test)
        : mSlot(std::move(description)), mTest(test)
    {
    }

    bool compare() final
    {
        Value value{};
        return mTest != nullptr && read(mSlot.get(), value) && mTest->compareValue(value, mLast);
    }

protected:
    ZKPerceptionInfoSlot mSlot;

private:
    // The value to test, of record (null: the slot is empty); false fails without testing.
    virtual bool read(ZKPerceptionInfo const* record, Value& value) = 0;

    std::unique_ptr<Test> mTest;
    Value mLast{};
};
