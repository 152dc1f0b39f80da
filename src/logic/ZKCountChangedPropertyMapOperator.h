#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"

// Adds the description's "IntValue" to the operated map's counter under "KeyToSet" (never below 0)
// and runs the description's "Operator" when the counter leaves or returns to 0.
class ZKCountChangedPropertyMapOperator : public IZKPropertyMapOperator
{
public:
    explicit ZKCountChangedPropertyMapOperator(ZKURefCountedPtr<IZKPropertyMap>& description);

    ZKURefCountedPtr<IZKPropertyMap> const& getDescription() const { return mDescription; }

    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_CountChangedOperator; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
};
