/*
 * Checks a renderer's life from construction through start, frames and device loss to destruction.
 * Most tests drive it over a fake device that lists its calls and whose results can be set, while
 * a recorder on the message bus notes what the renderer announces. Comparing both lists shows
 * which steps reach the device and in what order. The fixture only constructs the renderer, so
 * tests can look at it before init or make init fail. Two tests use the console device instead,
 * one with too little graphics memory and one to watch memory use over several frames.
 */
#include "render/ZKRRenderer.h"

#include "FakeRALDevice.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "device/CountingGraphicsMemory.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRMsg.h"
#include "render/ZKRRendererFactory.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALMsg.h"
#include "support/MemoryManagerUse.h"
#include "support/NullResourceManager.h"

#include "console/MTX.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Hears what the renderer tells the bus.
class Recorder : public ZKUListener
{
public:
    explicit Recorder(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(RALMsg::DeviceLostOrReset, this);
        bus.subscribeToMessage(ZKRMsg::PrintDevText, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The type id decides the cast. The recorder subscribes to two types, so what is not a
        // device message is a print request.
        if (message.getTypeId() == RALMsg::DeviceLostOrReset)
        {
            heard.push_back(static_cast<RALDeviceLostOrResetMessage const&>(message).isReset() ? "reset"
                                                                                               : "lost");
        }
        else
        {
            heard.push_back("print");
        }
    }
    std::vector<std::string> heard;
};

class ZKRRendererTest : public MessageTest
{
protected:
    ZKRRendererTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // Handed over to the renderer, which destroys it. The fixture keeps the pointer to set
        // results and read calls while the renderer lives.
        mpDevice = new FakeRALDevice();
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
    }

    // Starts the renderer and forgets the device's calls so far.
    void start()
    {
        RALSetupInfo setup;
        ASSERT_EQ(mRenderer->init(nullptr, setup, true), kRALResultOK);
        mpDevice->calls.clear();
    }

    ZKUMessageManager mBus;
    Recorder mRecorder{mBus};
    ZKUUniqueID mIds;
    NullResourceManager mResources;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    FakeRALDevice* mpDevice;
    // Declared last and so destroyed first, while the bus, the ids and the timekeeper are still
    // there.
    std::optional<ZKRRenderer> mRenderer;
};

TEST_F(ZKRRendererTest, TheRendererOwnsItsDeviceAndIsTheGlobalOneOnlyOnceStarted)
{
    RALDeviceCaps const& before = mRenderer->getDeviceCaps();
    // Until init has asked the device, the renderer answers with these small defaults.
    EXPECT_EQ((std::vector<unsigned int>{before.value0, before.value1, before.maxTextureWidth, before.maxTextureHeight}),
              (std::vector<unsigned int>{1, 1, 256, 256}));
    EXPECT_EQ(gR, nullptr);
    start();
    EXPECT_EQ(gR, &*mRenderer);
    EXPECT_EQ(mRenderer->getDeviceCaps().value1, 4u);

    std::vector<std::string> lastWords;
    // The device writes its last calls into a vector owned by the test, because its own list of
    // calls is gone once it is destroyed.
    mpDevice->lastWords = &lastWords;
    mRenderer.reset();
    EXPECT_EQ(lastWords, (std::vector<std::string>{"shutdown", "destroyed"}));
    EXPECT_EQ(gR, nullptr);
    // The renderer must have left the bus by now, or this message would be delivered to a
    // destroyed object.
    mBus.dispatchMessage(ZKUBoolMessage(ZKRMsg::DisplayDevText, true));
}

TEST_F(ZKRRendererTest, AFailingDeviceGivesNoDeviceAndNothingToDrawWith)
{
    struct
    {
        unsigned int initResult;
        bool caps;
    } const cases[] = {{0x28001, true}, {kRALResultOK, false}};
    for (auto const& c : cases)
    {
        mpDevice->initResult = c.initResult;
        mpDevice->capsResult = c.caps;
        RALSetupInfo setup;
        // The same renderer is tried in both rounds, so a failed init has to leave it in a state
        // where init can be called again.
        EXPECT_EQ(mRenderer->init(nullptr, setup, true), kRALResultNoDevice);
        EXPECT_EQ(gR, nullptr);
        EXPECT_EQ(mRenderer->getShapeDraw(), nullptr);
        EXPECT_FALSE(mRenderer->debugDraw());
    }
}

TEST_F(ZKRRendererTest, AConsoleDeviceWithoutGraphicsMemoryGivesNoDevice)
{
    VIStandInSetHeadless(true);
    for (int blocks : {0, 2})
    {
        // Declared before the renderer so that it outlives the device that uses it. Two blocks
        // must fail just as none does.
        CountingGraphicsMemory memory(blocks);
        ZKRRenderer renderer(mBus, new RALDeviceWii(nullptr, &memory), mIds, mTime);
        RALSetupInfo setup;
        EXPECT_EQ(renderer.init(nullptr, setup, true), kRALResultNoDevice);
        EXPECT_EQ(renderer.getShapeDraw(), nullptr);
        EXPECT_FALSE(renderer.debugDraw());
        // The fixture's own renderer is not started here, so nothing else can have set the global
        // pointer.
        EXPECT_EQ(gR, nullptr);
    }
}

TEST_F(ZKRRendererTest, ALostDeviceSkipsFramesAndTellsEveryPing)
{
    start();
    ZKUTransform moved;
    moved.setTranslation(ZKUVector3{1.0f, 2.0f, 3.0f});
    mpDevice->pingResult = kRALResultDeviceLost;
    EXPECT_FALSE(mRenderer->beginFrame());
    EXPECT_FALSE(mRenderer->beginFrame());
    // The scene is not begun after a failed ping. Each attempt pings again, and each one sends its
    // own message.
    EXPECT_EQ(mpDevice->calls, (std::vector<std::string>{"ping", "ping"}));
    EXPECT_EQ(mRecorder.heard, (std::vector<std::string>{"lost", "lost"}));

    mRenderer->setWorld(moved);
    // The transform is dropped, not kept for later: x stays 0 instead of becoming 1.
    EXPECT_EQ(mRenderer->getWorld().getTranslation().x, 0.0f);
    // Ending a frame that never began on a lost device counts as success, so callers need no
    // special path.
    EXPECT_TRUE(mRenderer->endFrame(true));
    EXPECT_EQ(mpDevice->calls.size(), 2u) << "neither the matrix nor the end reach a lost device";
}

TEST_F(ZKRRendererTest, ADeviceThatNeedsAResetIsResetInTheSamePing)
{
    start();
    mpDevice->pingResult = kRALResultNeedsReset;
    EXPECT_TRUE(mRenderer->beginFrame());
    // Listeners hear of the loss before the reset, which gives them the chance to let go of device
    // resources first.
    EXPECT_EQ(mRecorder.heard, (std::vector<std::string>{"lost", "reset"}));
    EXPECT_EQ(mpDevice->calls,
              (std::vector<std::string>{"ping", "reset", "resetDeviceStates", "beginScene"}));
    EXPECT_FALSE(mRenderer->isDeviceLost());

    // The ping result is still the one that asks for a reset, so the next ping tries again and now
    // fails.
    mpDevice->resetResult = false;
    EXPECT_EQ(mRenderer->pingDevice(), kRALResultResetFailed);
    EXPECT_FALSE(mRenderer->beginFrame());
    EXPECT_TRUE(mRenderer->isDeviceLost());
}

TEST_F(ZKRRendererTest, EndingAFramePresentsOnlyWhenAsked)
{
    start();
    ASSERT_TRUE(mRenderer->beginFrame());
    EXPECT_TRUE(mRenderer->isInsideFrame());
    EXPECT_TRUE(mRenderer->endFrame(false));
    EXPECT_FALSE(mRenderer->isInsideFrame());
    ASSERT_TRUE(mRenderer->beginFrame());
    EXPECT_TRUE(mRenderer->endFrame(true));
    // Both frames end their scene, but the flip appears only after the second, which asked for it.
    EXPECT_EQ(mpDevice->calls, (std::vector<std::string>{"ping", "beginScene", "endScene", "ping",
                                                         "beginScene", "endScene", "flip"}));
}

TEST_F(ZKRRendererTest, ScreenCoordinatesOfWorldPoints)
{
    start();
    Mtx44 frustum;
    // Top, bottom, left, right, near and far. With edges at 1 and the near plane at 1 the view
    // spans 90 degrees each way, so at depth d the visible range is -d to d.
    C_MTXFrustum(frustum, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 100.0f);
    ZKUMatrix const projection(frustum[0][0], frustum[0][1], frustum[0][2], frustum[0][3], frustum[1][0],
                               frustum[1][1], frustum[1][2], frustum[1][3], frustum[2][0], frustum[2][1],
                               frustum[2][2], frustum[2][3], frustum[3][0], frustum[3][1], frustum[3][2],
                               frustum[3][3]);
    mRenderer->setProj(ZKUTransform(projection));
    float u = 0.0f;
    float v = 0.0f;
    mRenderer->uniScreenCoordsFromWorldPoint(ZKUVector3{0.0f, 0.0f, -5.0f}, u, v);
    EXPECT_FLOAT_EQ(u, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // At depth 1 this point is the upper right corner. After the division x and y are both 1, so u
    // = (1 + 1) / 2 = 1 and v = (1 - 1) / 2 = 0.
    mRenderer->uniScreenCoordsFromWorldPoint(ZKUVector3{1.0f, 1.0f, -1.0f}, u, v);
    EXPECT_NEAR(u, 1.0f, 1e-5f);
    EXPECT_NEAR(v, 0.0f, 1e-5f) << "y grows downwards";
    // On the camera's plane w is 0: off screen, never NaN.
    mRenderer->uniScreenCoordsFromWorldPoint(ZKUVector3{1.0f, 0.0f, 0.0f}, u, v);
    EXPECT_TRUE(std::isfinite(u) && std::isfinite(v));
    // Only u has to leave the range from 0 to 1, which is enough for a caller to see that the
    // point is off screen.
    EXPECT_TRUE(u < 0.0f || u > 1.0f);
}

TEST_F(ZKRRendererTest, DeveloperTextIsPrintedOnlyWhenShownAndThereIsTextToPrintInto)
{
    start();
    EXPECT_FALSE(mRenderer->renderDevText());
    mBus.dispatchMessage(ZKUBoolMessage(ZKRMsg::DisplayDevText, true));
    EXPECT_FALSE(mRenderer->renderDevText()) << "no developer text on this device";
    // The recorder does not subscribe to the display message itself, so an empty list means that
    // no print request was sent.
    EXPECT_TRUE(mRecorder.heard.empty());
}
TEST_F(ZKRRendererTest, TheFactorysRendererFramesOverTheConsoleDeviceWithoutTakingMemory)
{
    VIStandInSetHeadless(true);
    // The factory hands over ownership, and the renderer brings its own console device.
    std::unique_ptr<ZKRRenderer> const renderer(ZKRRendererFactory::create(mBus, mResources, mIds, mTime));
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(dynamic_cast<RALDeviceWii*>(renderer->getRALDevice()), nullptr);
    RALSetupInfo setup;
    ASSERT_EQ(renderer->init(nullptr, setup, true), kRALResultOK);
    // One full frame runs before the measurement, so that whatever is set up on first use does not
    // count.
    ASSERT_TRUE(renderer->beginFrame());
    ASSERT_TRUE(renderer->endFrame(true));
    auto const before = memoryManagerUse();
    for (int frame = 0; frame < 10; ++frame)
    {
        ASSERT_TRUE(renderer->beginFrame());
        ASSERT_TRUE(renderer->endFrame(true));
    }
    // Ten more frames must leave the memory manager's figures exactly as they were, so a single
    // allocation kept per frame would show.
    EXPECT_EQ(memoryManagerUse(), before);
}
} // namespace
