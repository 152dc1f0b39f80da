#pragma once
#include "entity/ZKController.h"

class IZKPropertyMap;
class IZKErrorHandler;

// Lets data set an animal's boolean variables: every "SetVariable" on the bus (untargeted, so
// every animal takes it) writes "BoolValue" under "KeyToSet" into the animal's own variables.
class JVRVariableTableController final : public ZKController
{
public:
    JVRVariableTableController(IZKUMessageHandler& bus, unsigned int id, IZKPropertyMap& variableTable,
                               IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    IZKPropertyMap& mVariableTable;
    IZKErrorHandler& mErrors;
};
