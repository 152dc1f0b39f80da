#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class ISALReportWriter;

// Makes an animal's environmental response.
class JVREnvironmentalResponseControllerFactory final : public IJVRAISubControllerFactory
{
public:
    // reports may be null.
    explicit JVREnvironmentalResponseControllerFactory(ISALReportWriter* reports) : mpReports(reports) {}

    IZKUpdateable* createController(Args const& args) override;

private:
    ISALReportWriter* mpReports;
};
