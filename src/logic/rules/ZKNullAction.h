#pragma once
#include "logic/rules/IZKAction.h"

// An action that does nothing: the deed of a rule that only waits or only tests.
class ZKNullAction final : public IZKAction
{
public:
    void execute() override {}
};
