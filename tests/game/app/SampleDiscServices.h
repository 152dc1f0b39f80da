#pragma once
// What the program's services need to start over the baked sample disc: the disc stand-in serving
// it, a system layer that pumps the platform events, and the factories and arguments of the entry
// point.
#include "console/DVD.h"
#include "console/OS.h"
#include "core/platform/SALWii.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXStartupArgs.h"
#include "support/RecordingReportWriter.h"

#include <string>

struct PumpingSAL : SALWii
{
    bool update() override { return OSStandInPump(); }
};

struct SampleDiscServices
{
    SampleDiscServices() : previousRoot(DVDStandInGetRoot())
    {
        DVDStandInSetRoot(ZK_SAMPLE_DISC);
        SAL::setInstance(&sal);
    }
    ~SampleDiscServices()
    {
        SAL::setInstance(nullptr);
        DVDStandInSetRoot(previousRoot.c_str());
    }

    std::string previousRoot;
    PumpingSAL sal;
    RecordingReportWriter writer;
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
};
