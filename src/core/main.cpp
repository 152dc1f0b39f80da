// The program's whole life: bring the platform up, hand control to the service layer until the game
// ends, tear down in reverse and return to the console menu. Every global allocation of the program
// goes to the memory manager's buckets (ZKGlobalAllocation.cpp, linked into the program only).
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/platform/TALThreadIdWii.h"
#include "core/string/ZKString.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXStartupArgs.h"

#include "console/DVD.h"
#include "console/OS.h"
#include "console/VI.h"
#include "soundkit/SoundKitCommandLine.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The stand-in's own settings (such as a frame limit for headless runs); the game's start-up
    // switches stay off.
    if (!OSStandInReadCommandLine(argc, argv) || !SoundKitStandInReadCommandLine(argc, argv))
    {
        return 1;
    }
    IZKMemoryManager* memory = IZKMemoryManager::getInstance();
    memory->switchStage("WiiMain");

    TALThreadIdWii mainThread;
    if (TALThreadId::spMainThreadId == nullptr)
    {
        TALThreadId::spMainThreadId = &mainThread;
    }
    DVDInit();
    if (!DVDStandInRootIsReadable())
    {
        char message[512];
        std::snprintf(message, sizeof(message), "The disc folder \"%s\" does not exist or cannot be read.",
                      DVDStandInGetRoot());
        OSFatal(message);
        return 1;
    }

    SALWii sal;
    SAL::setInstance(&sal);
    SALReportWriter reportWriter(sal);
    if (DVDConvertPathToEntrynum("bake.manifest") >= 0)
    {
        // The checkout's own disc/ holds content as authored; the game reads it only once baked.
        reportWriter.addReportLine("The disc folder holds the unbaked, authored disc: the baked disc is "
                                   "build/<preset>/disc, which scripts/run sets as ZK_DISC_ROOT.");
    }
    int result = 0;
    {
        QXStartupArgs startupArgs;
        startupArgs.parseStartupArgs(ZKString::kEmpty);

        IZKFactoryFactory* factoryFactory = new (kAllocBucketGeneral) QXFactoryFactoryWii();
        VIInit();
        ResetShutdownHandler::initialize();
        ResetShutdownHandler::enableResetShutdownHandling();

        QXServiceFactory serviceFactory;
        QXServiceLayer* serviceLayer =
            factoryFactory == nullptr
                ? nullptr
                : new (kAllocBucketGeneral)
                      QXServiceLayer(startupArgs, reportWriter, *factoryFactory, serviceFactory);
        if (serviceLayer == nullptr)
        {
            OSFatal("Not enough memory to start the game.");
            return 1;
        }
        result = serviceLayer->createAndRunGame();

        delete serviceLayer;
        delete factoryFactory;
    }
    memory->enableDumpReport(IZKMemoryManager::kDumpReportFull);
    memory->shutdown(reportWriter);
    SAL::setInstance(nullptr);
    if (result != 0)
    {
        OSFatal("Start-up ended: the disc's start-up content could not be read.");
        return result;
    }
    OSReturnToMenu();
    return 0;
}
