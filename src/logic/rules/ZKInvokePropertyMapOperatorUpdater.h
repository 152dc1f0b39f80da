#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "logic/IZKPropertyMapOperator.h"

// Runs an operator on a map at every update. The map must outlive the updater.
class ZKInvokePropertyMapOperatorUpdater final : public IZKUpdateable
{
public:
    ZKInvokePropertyMapOperatorUpdater(ZKURefCountedPtr<IZKPropertyMapOperator> op, IZKPropertyMap& map)
        : mOperator(std::move(op)), mMap(map)
    {
    }

    void update() override
    {
        if (mOperator)
        {
            mOperator->operate(mMap);
        }
    }

private:
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    IZKPropertyMap& mMap;
};
