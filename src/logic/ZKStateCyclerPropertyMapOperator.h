#pragma once
#include "logic/ZKStoredPropertyMapState.h"
#include "property/value/ZKPropertyMapOperatorList.h"

// An operator list that runs one operator per call, stepping through the list in order and
// wrapping around, separately for each operated map: the position is stored in the map under the
// cycler's id. A cycler without operators does nothing.
class ZKStateCyclerPropertyMapOperator final : public ZKPropertyMapOperatorList
{
public:
    explicit ZKStateCyclerPropertyMapOperator(unsigned int id) : mPosition(id, 0) {}

    unsigned int getId() const { return mPosition.getId(); }

    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_StateCycler; }

private:
    ZKStoredPropertyMapState<int> mPosition;
};
