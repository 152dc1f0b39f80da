#pragma once
#include "logic/rules/IZKActionFactory.h"

class ZKUTimekeeper;

// Drives the graph float "VariableName" of the description's entity along the wave whose
// "Amplitude", "Frequency" and "Offset" name variables of its "VariableTable" (default "zero").
class ZKHavokFloatWaveInterpolatorFactory final : public IZKActionFactory
{
public:
    explicit ZKHavokFloatWaveInterpolatorFactory(ZKUTimekeeper const& time) : mTime(time) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTime;
};
