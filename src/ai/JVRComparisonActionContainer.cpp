/*
 * Walks the pairs as an ordered rule list, testing each pair just before its own actions run, so
 * earlier actions can influence later tests.
 */
#include "ai/JVRComparisonActionContainer.h"

#include "logic/rules/IZKComparison.h"

JVRComparisonActionContainer::~JVRComparisonActionContainer()
{
    // mResetComparisons is not deleted from, as its entries belong to the pairs and would be freed
    // twice.
    for (Pair const& pair : mPairs)
    {
        for (IZKComparison* const comparison : pair.comparisons)
        {
            delete comparison;
        }
        for (IZKAction* const action : pair.actions)
        {
            delete action;
        }
    }
}

bool JVRComparisonActionContainer::holds(Pair const& pair)
{
    for (IZKComparison* const comparison : pair.comparisons)
    {
        // A null comparison counts as holding, and so does a pair without comparisons.
        if (comparison != nullptr && !comparison->compare())
        {
            return false;
        }
    }
    return true;
}

void JVRComparisonActionContainer::execute()
{
    for (Pair const& pair : mPairs)
    {
        // An exclusive container must still test a pair without actions, because one that holds
        // ends the run.
        if (pair.actions.empty() && !mExclusive)
        {
            continue;
        }
        if (!holds(pair))
        {
            continue;
        }
        for (IZKAction* const action : pair.actions)
        {
            action->execute();
        }
        if (mExclusive)
        {
            return;
        }
    }
}

void JVRComparisonActionContainer::reset()
{
    for (IZKComparison* const comparison : mResetComparisons)
    {
        comparison->reset();
    }
}
