#pragma once
// The least a render list or a material needs in a benchmark: a started renderer over the
// recording device, so that it is the global one, and the message bus its effects listen on.
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "render/FakeRALDevice.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALMessageTypeRegistry.h"

#include <cstdlib>
#include <memory>

class StartedRenderer
{
public:
    StartedRenderer()
    {
        SAL::setInstance(&mSal);
        IZKUMessageHandler::setMessageManager(&mBus);
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRenderer = std::make_unique<ZKRRenderer>(mBus, new FakeRALDevice(), mIds, mTime);
        RALSetupInfo setup;
        if (mRenderer->init(nullptr, setup, true) != kRALResultOK)
        {
            std::abort();
        }
    }
    ~StartedRenderer()
    {
        mRenderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }

    ZKUUniqueID mIds;

    ZKUTimekeeper const& time() const { return mTime; }

private:
    SALWii mSal;
    ZKUMessageManager mBus;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    std::unique_ptr<ZKRRenderer> mRenderer;
};
