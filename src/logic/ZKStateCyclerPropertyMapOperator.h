#pragma once
#include "property/value/ZKPropertyMapOperatorList.h"

// An operator list that runs one operator per call, stepping through the list separately for each
// operated map; the id names its position in the maps' stored state.
class ZKStateCyclerPropertyMapOperator final : public ZKPropertyMapOperatorList
{
public:
    explicit ZKStateCyclerPropertyMapOperator(unsigned int id) : mId(id) {}

    unsigned int getId() const { return mId; }

    // The per-map position lives in the stored state of the game-logic framework, which is not
    // built yet: until then the cycler runs nothing.
    void operate(IZKPropertyMap&) override {}
    ZKPropertyType getOperatorType() const override { return kPropertyType_StateCycler; }

private:
    unsigned int mId;
};
