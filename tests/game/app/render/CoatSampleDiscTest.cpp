// The program's real services on the baked sample disc: the fence's run-length texture loads by
// name and decodes to the fence's picture, and the sample tapir's instance data prepares a cloned
// model of the animal's scene file, its morph description and its generated coat, compared with a
// golden picture.
#include "InstancePreparerFakes.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/render/QXModelInstancePreparer.h"
#include "game/app/render/QXTextureInstancePreparer.h"
#include "property/value/IZKPropertyMap.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALEncodedTexture.h"
#include "render/device/RALTextureCopierARGB.h"
#include "render/material/IZKRMaterial.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The level-0 texels of a 32-bit RGBA device texture as a picture.
GoldenPicture pictureOf(IRALTexture& texture)
{
    RALTextureInfo const info = texture.getTextureInfo();
    unsigned int pitch = 0;
    unsigned char* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
    std::vector<unsigned char> rgba(4ul * info.width * info.height);
    RALTextureCopierARGB const copier(info, texels, pitch);
    EXPECT_TRUE(copier.copyTexelsFromPlatformTextureToRGBABitmap(rgba.data()));
    texture.unlock();
    GoldenPicture picture;
    picture.width = info.width;
    picture.height = info.height;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        picture.rgb.insert(picture.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return picture;
}

TEST(CoatSampleDiscTest, TheRunLengthFenceLoadsAndDecodesToItsPicture)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IRALDevice& device = *services.getRenderer()->getRALDevice();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedPtr<IZKRTexture> const fence = resources.loadTyped<IZKRTexture>(
        ZKUResourceName(u"textures/fence_rle.rlet"), true, IZKRTexture::getStaticResourceType());
    ASSERT_TRUE(fence);
    EXPECT_EQ(fence->getRalInfo().width, 32u);
    EXPECT_EQ(fence->getRalInfo().surfaceFormat, kRALSurfaceFormat_RGBA8);
    auto const* const encoded = dynamic_cast<IRALEncodedTexture const*>(fence->getRALTexture());
    ASSERT_NE(encoded, nullptr);

    IRALTexture* target = nullptr;
    IRALTexture* scratch = nullptr;
    ASSERT_TRUE(encoded->decodeTexture(device, target, scratch));
    std::unique_ptr<IRALTexture> const decoded(target);
    GoldenPicture source;
    ASSERT_TRUE(
        readPng(std::string(ZK_DISC_SOURCE) + "/data/00_Retail/Textures/00_Retail/fence.png", source));
    GoldenPicture const picture = pictureOf(*decoded);
    EXPECT_EQ(picture.width, source.width);
    EXPECT_EQ(picture.rgb, source.rgb); // run lengths lose nothing
}

TEST(CoatSampleDiscTest, TheSampleTapirGetsItsModelMorphAndGeneratedCoat)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IRALDevice& device = *services.getRenderer()->getRALDevice();
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedConstPtr<IZKPropertyMap> const instance = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Animals/Tapir/TapirInstance.pmp"), true, kResourceTypePMap);
    ASSERT_TRUE(instance);

    FakeGraphicsCache cache;
    FakeAttachments attachments;
    FakePartSelectionLoader partSelections;
    FakeDescUpdater descUpdater;
    FakeTextureUpdater textureUpdater;
    QXTextureInstancePreparer(resources, device, cache, descUpdater, textureUpdater).prepare(*instance);
    QXModelInstancePreparer(cache, resources, partSelections, attachments).prepare(*instance);

    ASSERT_EQ(cache.models.count(1001), 1u);
    IZKRModel const& model = *cache.models[1001].model;
    EXPECT_EQ(model.getResourceName(), ZKUResourceName(u"models/animal/animal"));
    ZKURefCountedConstPtr<IZKRModel> const shared = resources.loadTypedConst<IZKRModel>(
        ZKUResourceName(u"models/animal/animal"), true, kResourceTypeRenderModel);
    EXPECT_NE(&model, shared.get());                  // the instance's own copy
    ASSERT_NE(cache.models[1001].morphDesc, nullptr); // over the tapir's morph space

    ASSERT_EQ(cache.textures.count(1001), 1u);
    QXEntityInstanceTexturesInfo const& coat = cache.textures[1001];
    ASSERT_EQ(coat.textures.size(), 1u);
    EXPECT_EQ(textureUpdater.names, std::vector<ZKStringToken>{ZKStringToken("Default")});
    ASSERT_EQ(coat.materials[0].size(), 1u);
    EXPECT_EQ(coat.materials[0][0], ZKUResourceName(u"models/animal/coat"));
    EXPECT_TRUE(resources.loadTypedConst<IZKRMaterial>(coat.materials[0][0], true, kResourceTypeMat));
    ASSERT_EQ(coat.textures[0]->getRalInfo().width, 256u);
    EXPECT_TRUE(matchesGolden("coat_generated", pictureOf(*coat.textures[0]->getRALTexture()), 1, 0));
}
} // namespace
