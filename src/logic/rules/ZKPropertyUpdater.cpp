#include "logic/rules/ZKPropertyUpdater.h"

void ZKPropertyUpdater::execute()
{
    if (mTable.get() != nullptr)
    {
        mTarget = compute();
    }
}
