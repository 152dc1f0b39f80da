#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/value/IZKPropertyMap.h"

// Whether a state the animal's AI keeps in its variable table ("VariableTable") equals the tested
// value, as expected. The test follows the variable found when it was built; without a table or
// such a variable then, or once the table is gone, the state reads E's zero.
template <class E> class ZKAnimalStateComparison : public IZKComparison
{
public:
    bool compare() override
    {
        E const state = mpState != nullptr && mTable.get() != nullptr ? *mpState : E{};
        return (state == mTested) == mExpected;
    }

protected:
    ZKAnimalStateComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, ZKPropertyKey const& variable,
                            E tested, bool const& expected)
        : mDescription(std::move(description)), mTable(ZKVariableTableRef::read(*mDescription)),
          mpState(mTable.get() != nullptr ? mTable.get()->template getCheckedPointer<E>(variable) : nullptr),
          mTested(tested), mExpected(expected)
    {
    }

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mDescription;
    ZKVariableTableRef mTable;
    E const* mpState;
    E mTested;
    bool const& mExpected;
};
