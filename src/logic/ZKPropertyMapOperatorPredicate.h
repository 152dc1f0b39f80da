#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/IZKPropertyMapPredicate.h"
#include "property/value/IZKPropertyMap.h"

// Runs its operator on maps that pass its predicate. Keeps the description it was built from, so
// that it can be written back unchanged.
class ZKPropertyMapOperatorPredicate : public IZKPropertyMapOperator
{
public:
    ZKPropertyMapOperatorPredicate(ZKURefCountedPtr<IZKPropertyMapOperator> op,
                                   ZKURefCountedPtr<IZKPropertyMapPredicate> predicate,
                                   ZKURefCountedPtr<IZKPropertyMap> description);

    ZKURefCountedPtr<IZKPropertyMap> getDescription() const { return mDescription; }

    // Without a predicate or an operator nothing runs.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertyMapOperatorPredicate; }

private:
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    ZKURefCountedPtr<IZKPropertyMapPredicate> mPredicate;
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
};
