#pragma once
#include "ai/IJVRAISubControllerFactory.h"

// Makes an animal's environmental response.
class JVREnvironmentalResponseControllerFactory final : public IJVRAISubControllerFactory
{
public:
    IZKUpdateable* createController(Args const& args) override;
};
