#pragma once
// A renderer over the recording device, started, so that it is the global one; the device hands
// out the shape drawer and developer text a test gives it first.
#include "FakeRALDevice.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALMessageTypeRegistry.h"

#include <gtest/gtest.h>

#include <optional>

class StartedRendererTest : public MessageTest
{
protected:
    StartedRendererTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        IZKUMessageHandler::setMessageManager(&mBus);
        mpDevice = new FakeRALDevice();
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
    }
    ~StartedRendererTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    void start(IRALShapeDraw* shapeDraw = nullptr, IRALDevText* devText = nullptr)
    {
        mpDevice->shapeDraw = shapeDraw;
        mpDevice->devText = devText;
        RALSetupInfo setup;
        ASSERT_EQ(mRenderer->init(nullptr, setup, true), kRALResultOK);
        mpDevice->calls.clear();
    }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    FakeRALDevice* mpDevice;
    std::optional<ZKRRenderer> mRenderer;
};
