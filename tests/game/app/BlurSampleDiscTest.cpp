// The background blur on the program's services over the baked sample disc: the disc's blur
// material sets the blur up, and with "BlurBackground" on the frame renderer shows the exhibit
// blurred with the sample animal, whose "DoMMBlur" is false, sharp over it.
#include "console/GXState.h"
#include "console/VI.h"
#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/setting/IZKSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/QXSimpleAppRenderer.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
std::vector<std::string> namesOf(QXBlurManager::SharpEntities const& entities)
{
    std::vector<std::string> names;
    for (ZKEntityHandle const& handle : entities)
    {
        IZKEntity const* const entity = handle.getConst();
        names.emplace_back(entity != nullptr ? entity->getName().getStr().c_str() : "(gone)");
    }
    return names;
}

std::vector<float> valueOf(IZKRMaterial const& material, char const* semantic)
{
    std::vector<float> value(4, -1.0f);
    IZKRMaterialParam const* const param = material.getParam(RALEffectSemantic(semantic));
    if (param != nullptr)
    {
        ZKRMaterialParamValue out{value.data(), 16};
        param->getValue(out);
    }
    return value;
}

// The frame the video output shows.
GoldenPicture shownFrame()
{
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zk-blurred-view-" + std::to_string(getpid()) + ".png");
    GoldenPicture picture;
    EXPECT_TRUE(VIStandInWriteScreenshot(shot.string().c_str()));
    EXPECT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    return picture;
}

// How much the picture changes from each pixel to its right and lower neighbours: a blur lowers it.
double edges(GoldenPicture const& picture)
{
    double sum = 0.0;
    std::size_t const row = picture.width * 3;
    for (std::size_t i = 0; i + row + 3 < picture.rgb.size(); ++i)
    {
        sum +=
            std::abs(picture.rgb[i + 3] - picture.rgb[i]) + std::abs(picture.rgb[i + row] - picture.rgb[i]);
    }
    return sum;
}

// A draw made with the blur effect's pipeline: its three indirect stages.
bool isBlurDraw(GXRecordEntry const& entry)
{
    return entry.kind == GXRecordEntry::kPrimitive && entry.pipeline.numIndStages == 3;
}

// The draws after the refinement's, other than the blur's own: what the main passes draw over the
// blurred image.
long drawsOverTheBlur(std::vector<GXRecordEntry> const& record)
{
    return std::count_if(std::ranges::find_if(record, isBlurDraw), record.end(),
                         [](GXRecordEntry const& entry)
                         { return entry.kind == GXRecordEntry::kPrimitive && !isBlurDraw(entry); });
}

// The copies into a 256 x 256 texture: the blur's captures.
long blurCaptures(std::vector<GXRecordEntry> const& record)
{
    return std::ranges::count_if(record,
                                 [](GXRecordEntry const& entry) {
                                     return entry.kind == GXRecordEntry::kTextureCopy &&
                                            entry.copySrc[2] == 256 && entry.copySrc[3] == 256;
                                 });
}
} // namespace

TEST(BlurSampleDiscTest, TheBackgroundBlurShowsTheExhibitBlurredWithTheAnimalsSharp)
{
    DrawnFrames const drawn;
    // Nothing pumps, so the clock stands still and the water shows one ripple frame on every run.
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    auto* const frames = dynamic_cast<QXSimpleAppRenderer*>(services.getAppRenderer());
    ASSERT_NE(frames, nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXBlurManager& blur = frames->getBlurManager();
    ZKRBlurApplier const& applier = blur.getScreenBlur().getApplier();
    EXPECT_TRUE(applier.valid());
    ASSERT_NE(applier.getMaterial(), nullptr);
    IZKRMaterial const& material = *applier.getMaterial();
    EXPECT_EQ(material.getResourceName(), ZKUResourceName(u"materials/blurxy"));
    ASSERT_NE(material.getEffect(), nullptr);
    EXPECT_EQ(material.getEffect()->getResourceName(), ZKUResourceName(u"effects/blurxy.xml"));
    // The animals entered the world with "DoMMBlur" false; the rest of the exhibit blurs.
    EXPECT_EQ(namesOf(blur.getSharpEntities()), (std::vector<std::string>{"Animal", "Penguin", "Monkey"}));
    EXPECT_FALSE(blur.isActive());

    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::BlurBackground, true));
    EXPECT_TRUE(blur.isBackgroundBlur());
    EXPECT_EQ(valueOf(material, "WiiBlurStrength"), (std::vector<float>{1, 1, 1, 1}));

    QXSettingManager& view = services.getSettingManager();
    auto draw = [&]
    {
        frames->drawApp(true, view.getLightRig(), nullptr, nullptr, nullptr, view.getBackdropName(),
                        view.getSetting()->getWater(), false, false);
    };
    // The scene captured, the capture drawn into a second one (the refinement), and that drawn on
    // the screen in each main pass (two halves with anti-aliasing).
    auto const* const device = dynamic_cast<RALDeviceWii const*>(services.getRenderer()->getRALDevice());
    ASSERT_NE(device, nullptr);
    long const mainPasses = device->isAntiAliasing() ? 2 : 1;
    skipSampleExhibitActivationFrames(services, draw);
    GXStandInSetRecording(true);
    draw();
    EXPECT_EQ(blurCaptures(GXStandInGetRecord()), 2);
    EXPECT_EQ(std::ranges::count_if(GXStandInGetRecord(), isBlurDraw), 1 + mainPasses);
    // Over it, in each main pass, each animal's three meshes (the coat's and the eyes' sections and
    // its collar).
    EXPECT_EQ(drawsOverTheBlur(GXStandInGetRecord()), 3 * 3 * mainPasses);
    GXStandInSetRecording(false);
    // The refinement leaves the offset one texel of the blur texture across.
    std::vector<float> const offset = valueOf(material, "UVOffset");
    EXPECT_FLOAT_EQ(offset[0], 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(offset[1], 0.00375f);

    // The first frame is shown at the start of the second.
    draw();
    GoldenPicture const blurred = shownFrame();
    // The clock stands still, so the stage view stands where its opening flight starts: only the
    // compilers' floating point may move a few pixels.
    EXPECT_TRUE(matchesGolden("sample_exhibit_blurred", blurred, 4, 100));

    // At strength 0 the image is the first tap alone, the captured frame scaled back to the screen:
    // it keeps more of the frame's edges; with the background blur off the frame is sharp again.
    services.getMessageHandler().dispatchMessage(
        ZKUFloatMessage(QXMessageTypes::UpdateMagicMomentBlur, 0.0f));
    EXPECT_EQ(valueOf(material, "WiiBlurStrength"), (std::vector<float>{0, 0, 0, 0}));
    draw();
    draw();
    GoldenPicture const weak = shownFrame();
    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::BlurBackground, false));
    EXPECT_FALSE(blur.isActive());
    draw();
    draw();
    GoldenPicture const sharp = shownFrame();
    EXPECT_GT(edges(weak), 1.4 * edges(blurred));
    EXPECT_GT(edges(sharp), 1.4 * edges(weak));

    for (std::string const& line : start.writer.lines)
    {
        EXPECT_EQ(line.find("screen blur"), std::string::npos) << line;
    }
}
