#pragma once
#include "logic/rules/IZKActionFactory.h"

// Makes ZKNullAction whatever the description says.
class ZKNullActionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
