#pragma once
// What the program's service layer is built from, over the baked sample disc.
#include "console/DVD.h"
#include "console/NAND.h"
#include "console/OS.h"
#include "core/math/ZKURandom.h"
#include "core/platform/SALWii.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXStartupArgs.h"
#include "platform/console/StandInFolder.h"
#include "support/RecordingReportWriter.h"

#include <string>

struct SampleDiscServices
{
    // A system layer whose pump runs the console stand-in's.
    struct PumpingSAL : SALWii
    {
        bool update() override { return OSStandInPump(); }
    };

    SampleDiscServices() : previousRoot(DVDStandInGetRoot()), previousFlashRoot(NANDStandInGetRoot())
    {
        DVDStandInSetRoot(ZK_SAMPLE_DISC);
        // Each program starts on empty flash storage of its own.
        NANDStandInSetRoot(flash.path().string().c_str());
        SAL::setInstance(&sal);
        // Each program starts from the runtime generator's first state, as in a process of its own,
        // whatever ran before it in this one: a test that loads the exhibit without the game, which
        // would seed it, draws the same animal every time.
        ZKURandom::setRandomSeed(1);
    }
    ~SampleDiscServices()
    {
        SAL::setInstance(nullptr);
        NANDStandInSetRoot(previousFlashRoot.c_str());
        DVDStandInSetRoot(previousRoot.c_str());
    }

    std::string previousRoot;
    std::string previousFlashRoot;
    StandInFolder flash;
    PumpingSAL sal;
    RecordingReportWriter writer;
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
};
