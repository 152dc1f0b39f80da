// The camera on the program's services over the sample exhibit: a photo asked for by message is
// taken of the exhibit's view, the game holds still for a second, and the album holds the photo.
#include "console/OS.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/photo/QXPhotoSystem.h"
#include "logic/ZKADelayTimer.h"
#include "render/ZKRLightRig.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKPhoto.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/ZKTextureImageProxy.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
TEST(PhotoSampleDiscTest, APhotoOfTheExhibitIsTakenOncePerFreezeAndKept)
{
    // Frames of 20 ms of the console's clock, as far as the timekeepers see them, from the start:
    // however long loading takes, the camera's flight is at the same point when the photo is taken.
    SteppedClock const clock(20);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    // The frames left undrawn after the exhibit's activation go by first, as in the game.
    QXSettingManager& view = services.getSettingManager();
    skipSampleExhibitActivationFrames(services,
                                      [&]
                                      {
                                          services.getAppRenderer()->drawApp(
                                              true, view.getLightRig(), nullptr, nullptr, nullptr,
                                              view.getBackdropName(), view.getSetting()->getWater(), false,
                                              false);
                                      });
    IZKUMessageHandler& bus = services.getMessageHandler();
    HeardMessages heard(bus, {QXMessageTypes::PhotoTaken, QXMessageTypes::PhotoFailed, ZKUMsg::Pause,
                              QXMessageTypes::HideExhibitPlay, ZKUMsg::UnPause,
                              QXMessageTypes::PhotoFreezeEnded, QXMessageTypes::ShowExhibitPlay});

    auto const frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            OSStandInPump();
            services.getRealTime().update();
            services.getDelayTimer().update();
        }
    };
    frames(1);
    bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, 0));
    frames(20);
    bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, 0));
    // The freeze hears the photo first.
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{ZKUMsg::Pause, QXMessageTypes::HideExhibitPlay,
                                                      QXMessageTypes::PhotoTaken}))
        << "the second photo waits for the freeze to end";
    frames(25);
    EXPECT_EQ(heard.types.size(), 3u) << "still held 900 ms after the photo";
    frames(10);
    EXPECT_EQ(heard.types.size(), 6u) << "free again about 1000 ms after the photo";
    EXPECT_EQ(heard.types.back(), QXMessageTypes::ShowExhibitPlay);

    IZKPhotoCollection& album = services.getPhotoSystem().getPhotoCollection();
    ASSERT_EQ(album.getPhotoCount(), 1u);
    IZKPhoto& photo = *album.getPhotoAt(0);
    SaveBuffer file({}, 32768);
    unsigned int const jpegBytes = photo.writeToFile(file.stream());
    EXPECT_GT(jpegBytes, 0u);
    EXPECT_LE(jpegBytes, 20480u) << "the picture fits its block";
    ZKURefCountedPtr<IZKRTexture> const picture = photo.getTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getRalInfo().width, 320u);
    EXPECT_EQ(picture->getRalInfo().height, 240u);
    // Read through the engine's own texel layout.
    ZKTextureImageProxy const pixels(*picture);
    std::set<unsigned int> colours;
    GoldenPicture shot{320, 240, {}};
    for (unsigned int y = 0; y < 240; ++y)
        for (unsigned int x = 0; x < 320; ++x)
        {
            unsigned char rgb[3] = {};
            IZKImageProxy::Color colour{&rgb[0], &rgb[1], &rgb[2], nullptr};
            pixels.getPixel(x, y, colour);
            shot.rgb.insert(shot.rgb.end(), rgb, rgb + 3);
            if (x % 8 == 0 && y % 8 == 0)
                colours.insert((rgb[0] >> 4) << 8 | (rgb[1] >> 4) << 4 | (rgb[2] >> 4));
        }
    EXPECT_GT(colours.size(), 20u) << "the exhibit's view, not an empty picture";
    // The decoded photo as the album keeps it, JPEG's losses and all; the pond's water and bubbles
    // (about 1,500 pixels) move with the console's clock.
    EXPECT_TRUE(matchesGolden("exhibit_photo", shot, 6, 1600));
}
} // namespace
