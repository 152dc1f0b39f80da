// The program's real services on the baked sample disc: the fence's run-length texture loads by
// name and decodes to the fence's picture, and the program's instance preparer makes, from the
// sample tapir's instance data, a cloned model of the animal's scene file, its morph description
// and its generated, compressed coat in the graphics cache, compared with a golden picture.
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKViewRenderer.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXAnimalVisualModifier.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALEncodedTexture.h"
#include "render/device/RALTextureCopierARGB.h"
#include "render/material/IZKRMaterial.h"
#include "render/model/IZKRModelOp.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"
#include "game/gui/screens/QXGUIListenerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A new animal of the sample family with the template's look, as the game makes one.
ZKURefCountedPtr<IZKPropertyMap> coatSampleDiscAnimal(QXServiceLayer& services, QXAnimalTemplate const& adopted)
{
    // The generator supplies data for a new animal of the family, and the template's look is then
    // laid over it. Callers read the GUID from the result, so each call is meant to stand for a
    // separate animal.
    ZKURefCountedPtr<IZKPropertyMap> const animal =
        services.getAnimalInstanceGenerator().createInstanceDataForNewAnimal(ZKStringToken("StrongHoofed"));
    if (animal)
    {
        // The copier is built around its destination: visiting the template's data writes into the
        // new animal, not the other way round. When the generator gives null, the copy is skipped
        // and the null is returned for the caller's assertion to catch.
        ZKPropertyCopierVisitorDeep copier(*animal, services.getPropertyKeyToTypeMap());
        adopted.getTemplateInstanceData()->acceptPropertyVisitor(copier);
    }
    return animal;
}

// The level-0 texels of a 32-bit RGBA device texture as a picture.
GoldenPicture pictureOf(IRALTexture& texture)
{
    RALTextureInfo const info = texture.getTextureInfo();
    unsigned int pitch = 0;
    // The texels can be read only between lock and unlock, so the copy into our own buffer has to
    // be finished before the unlock.
    unsigned char* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
    std::vector<unsigned char> rgba(4ul * info.width * info.height);
    RALTextureCopierARGB const copier(info, texels, pitch);
    EXPECT_TRUE(copier.copyTexelsFromPlatformTextureToRGBABitmap(rgba.data()));
    texture.unlock();
    GoldenPicture picture;
    picture.width = info.width;
    picture.height = info.height;
    // Takes four bytes at a time and drops the fourth: 10, 20, 30, 255 becomes 10, 20, 30.
    // Comparisons of these pictures therefore say nothing about alpha.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        picture.rgb.insert(picture.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return picture;
}

// Follows one texture from the resource manager through its encoded device form to plain texels,
// and compares those with the PNG.
TEST(CoatSampleDiscTest, TheRunLengthFenceLoadsAndDecodesToItsPicture)
{
    // Declared before the service layer, which is constructed from its members, so that it is also
    // destroyed after it.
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
    // The device texture behind the resource must still be in its encoded form here, since
    // decoding is a separate step that the test makes itself.
    auto const* const encoded = dynamic_cast<IRALEncodedTexture const*>(fence->getRALTexture());
    ASSERT_NE(encoded, nullptr);

    IRALTexture* target = nullptr;
    IRALTexture* scratch = nullptr;
    ASSERT_TRUE(encoded->decodeTexture(device, target, scratch));
    // The decoder hands back a raw pointer, which is owned from here on, so the decoded texture is
    // freed even when a later assertion leaves the test.
    std::unique_ptr<IRALTexture> const decoded(target);
    GoldenPicture source;
    // The expected picture is read straight from the source tree, not through the disc's
    // resources, so a mistake in baking cannot alter both sides alike.
    ASSERT_TRUE(
        readPng(std::string(ZK_DISC_SOURCE) + "/data/00_Retail/Textures/00_Retail/fence.png", source));
    GoldenPicture const picture = pictureOf(*decoded);
    EXPECT_EQ(picture.width, source.width);
    EXPECT_EQ(picture.rgb, source.rgb); // run lengths lose nothing
}

// The texels of a compressed device texture (tiles of 2 x 2 blocks, colours big-endian, each index
// row from the high bits) as a picture.
GoldenPicture coatSampleDiscCompressedPicture(IRALTexture& texture)
{
    RALTextureInfo const info = texture.getTextureInfo();
    unsigned int pitch = 0;
    unsigned char const* const tiles = texture.lock(pitch, 0, kRALCubemapFace_None);
    GoldenPicture picture;
    picture.width = info.width;
    picture.height = info.height;
    // The picture starts out black at full size. Texels beyond the last whole tile of 8 x 8, or
    // all of them when the lock gives null, stay that way.
    picture.rgb.assign(3ul * info.width * info.height, 0);
    auto const expand = [](unsigned int c)
    {
        // Widens a 5:6:5 colour to 0 to 255 per channel, rounding down. For 0x8410 the fields are
        // 16, 32 and 16, which become 131, 129 and 131; a full field of 31 or 63 becomes exactly
        // 255.
        return std::array<int, 3>{int((c >> 11 & 31) * 255 / 31), int((c >> 5 & 63) * 255 / 63), int((c & 31) * 255 / 31)};
    };
    // A tile covers 8 x 8 texels, so a picture 256 wide has 32 tiles in a row.
    unsigned int const tilesAcross = info.width / 8;
    for (unsigned int tile = 0; tiles != nullptr && tile < tilesAcross * (info.height / 8); ++tile)
    {
        for (unsigned int k = 0; k < 4; ++k)
        {
            // A block takes 8 bytes, two colours and four index rows, and a tile holds four blocks
            // in 32 bytes. Tiles follow each other without gaps, so the pitch is not needed.
            unsigned char const* const block = tiles + tile * 32 + k * 8;
            unsigned int const c0 = block[0] << 8 | block[1];
            unsigned int const c1 = block[2] << 8 | block[3];
            std::array<std::array<int, 3>, 4> palette{expand(c0), expand(c1), {}, {}};
            for (int ch = 0; ch < 3; ++ch)
            {
                // The order of the two stored colours selects the mode. For channel values 255 and
                // 0, c0 > c1 gives the thirds 170 and 85; otherwise the third entry is the average
                // 127 and the fourth is black. The comparison uses the packed 16-bit values, not
                // the widened channels.
                palette[2][ch] = c0 > c1 ? (2 * palette[0][ch] + palette[1][ch]) / 3 : (palette[0][ch] + palette[1][ch]) / 2;
                palette[3][ch] = c0 > c1 ? (palette[0][ch] + 2 * palette[1][ch]) / 3 : 0;
            }
            // Blocks run left to right and then down within a tile, and tiles do the same within
            // the picture. With 32 tiles across, tile 33 and k = 3 start at x = 8 + 4 = 12 and y =
            // 8 + 4 = 12.
            unsigned int const x0 = (tile % tilesAcross) * 8 + (k % 2) * 4;
            unsigned int const y0 = (tile / tilesAcross) * 8 + (k / 2) * 4;
            for (unsigned int y = 0; y < 4; ++y)
            {
                for (unsigned int x = 0; x < 4; ++x)
                {
                    // Each index row is one byte with two bits per texel, the leftmost in the high
                    // bits: 0x1B, binary 00 01 10 11, picks palette entries 0, 1, 2 and 3 from
                    // left to right.
                    std::array<int, 3> const& colour = palette[block[4 + y] >> (6 - 2 * x) & 3];
                    for (int ch = 0; ch < 3; ++ch)
                    {
                        picture.rgb[3ul * ((y0 + y) * info.width + x0 + x) + ch] = static_cast<unsigned char>(colour[ch]);
                    }
                }
            }
        }
    }
    texture.unlock();
    return picture;
}

// The coat an instance got, as drawn: compressed when the device compresses.
GoldenPicture coatSampleDiscCoat(ZKRTexture& texture)
{
    IRALTexture& device = *texture.getRALTexture();
    // The format is asked of each texture, so tests can compare coats without knowing whether the
    // one at hand was compressed.
    return texture.getRalInfo().surfaceFormat == kRALSurfaceFormat_DXT1 ? coatSampleDiscCompressedPicture(device)
                                                                        : pictureOf(device);
}

// Prepares a single instance loaded from the disc and then checks what the graphics cache holds
// for it: model, morph description and coat.
TEST(CoatSampleDiscTest, TheSampleTapirGetsItsModelMorphAndGeneratedCoat)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedConstPtr<IZKPropertyMap> const instance = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Animals/Tapir/TapirInstance.pmp"), true, kResourceTypePMap);
    ASSERT_TRUE(instance);

    // Everything read from the cache below is put there by this call, so it must come before the
    // lookups.
    services.getEntityPreparer().prepare(*instance);
    QXEntityInstanceGraphicsCache const& cache = services.getGraphicsCache();
    // The cache is asked by the instance's GUID. It is written out here instead of being read from
    // the data, so the sample instance on the disc has to keep the number 1001.
    ZKURefCountedPtr<IZKRModel> const model = cache.getModel(1001);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getResourceName(), ZKUResourceName(u"models/animal/animal"));
    // Loads the model resource under the same name. Equal names with different pointers show that
    // the cached model is a copy, while the equal mesh counts below show that nothing was added to
    // it.
    ZKURefCountedConstPtr<IZKRModel> const shared = resources.loadTypedConst<IZKRModel>(
        ZKUResourceName(u"models/animal/animal"), true, kResourceTypeRenderModel);
    EXPECT_NE(model.get(), shared.get());       // the instance's own copy
    EXPECT_FALSE(model->findMesh(ZKStringToken("TapirCollar"))) << "this instance chooses no attachment";
    EXPECT_EQ(model->getNumMeshes(), shared->getNumMeshes());
    ASSERT_NE(cache.getMorphDesc(1001), nullptr); // its body option over the tapir's morph space
    float weight = 0.0f;
    EXPECT_TRUE(cache.getMorphDesc(1001)->getMorphTargetWeight(ZKStringToken("BodyWide"), weight));

    QXEntityInstanceTexturesInfo const* const coat = cache.getTexture(1001);
    ASSERT_NE(coat, nullptr);
    ASSERT_EQ(coat->getNumberTextures(), 1u);
    EXPECT_EQ(coat->getDefaultTextureIndex(), 0u);
    // Textures are found by the name of the material they belong to, including the extension,
    // whereas the material resource itself is loaded by its name without one.
    ZKURefCountedPtr<ZKRTexture> const texture = coat->findTexture(ZKUResourceName(u"models/animal/coat.zkmat"));
    ASSERT_EQ(texture, coat->getTexture(0));
    EXPECT_TRUE(resources.loadTypedConst<IZKRMaterial>(ZKUResourceName(u"models/animal/coat"), true, kResourceTypeMat));
    ASSERT_EQ(texture->getRalInfo().width, 256u);
    EXPECT_EQ(texture->getRalInfo().surfaceFormat, kRALSurfaceFormat_DXT1); // compressed for drawing
    EXPECT_TRUE(matchesGolden("coat_generated", coatSampleDiscCoat(*texture), 24, 0));
}

// Each of the family's two template animals, prepared by the program's preparer, gets its own coat
// (its colour-ID colour in the blotches) and its own eyes.
TEST(CoatSampleDiscTest, TheTwoTemplateAnimalsGetCoatsOfTheirOwn)
{
    // Runs the preparer for both templates in one service layer, so the second animal would show
    // any coat or model carried over from the first.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    QXAnimalGameData::Templates const& templates =
        services.getAnimalGameData().getAnimalTemplateListByFamilyName(ZKStringToken("StrongHoofed"));
    // Fatal, because the end of the test indexes two coats and would read past the vector if there
    // were fewer.
    ASSERT_EQ(templates.size(), 2u);
    ZKURefCountedConstPtr<IZKRModel> const shared =
        services.getResourceSystem().getResourceManager().loadTypedConst<IZKRModel>(
            ZKUResourceName(u"models/animal/animal"), true, kResourceTypeRenderModel);
    ASSERT_TRUE(shared);
    std::vector<GoldenPicture> coats;
    for (QXAnimalTemplate const* adopted : templates)
    {
        ZKURefCountedPtr<IZKPropertyMap> const data = coatSampleDiscAnimal(services, *adopted);
        ASSERT_TRUE(data);
        // The default of 0 stands for a missing GUID, which the next line rejects before it can be
        // used as a cache key.
        unsigned int const guid = data->getUnsignedInt(kGUIDToken, 0u);
        ASSERT_NE(guid, 0u);
        services.getEntityPreparer().prepare(*data);
        QXEntityInstanceTexturesInfo const* const textures = services.getGraphicsCache().getTexture(guid);
        ASSERT_NE(textures, nullptr);
        // These animals also have eyes, unlike the sample instance above, which has a coat alone.
        // The two entries must be different textures, so that one is not handed out under both
        // names.
        EXPECT_EQ(textures->getNumberTextures(), 2u) << "coat and eyes";
        EXPECT_NE(textures->findTexture(ZKUResourceName(u"models/animal/eyes.zkmat")),
                  textures->findTexture(ZKUResourceName(u"models/animal/coat.zkmat")));
        coats.push_back(coatSampleDiscCoat(*textures->findTexture(ZKUResourceName(u"models/animal/coat.zkmat"))));
        // The family's look puts its collar on: one attachment mesh more than the shared model.
        ZKURefCountedPtr<IZKRModel> const model = services.getGraphicsCache().getModel(guid);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->findMesh(ZKStringToken("TapirCollar")));
        // Counted against the shared model, so a second copy of the collar or another stray mesh
        // would fail even though the collar is found.
        EXPECT_EQ(model->getNumMeshes(), shared->getNumMeshes() + 1);
    }
    // The coats are in the order of the template list, so swapping the templates in the data would
    // compare each coat with the other's golden picture.
    EXPECT_TRUE(matchesGolden("coat_template_lowland", coats[0], 4, 0));
    EXPECT_TRUE(matchesGolden("coat_template_mountain", coats[1], 4, 0));
    EXPECT_NE(coats[0].rgb, coats[1].rgb);
    // The count covers the whole life of this service layer, start-up included, not only the two
    // preparations.
    EXPECT_EQ(services.getReportCount(), 0u);
}

// An entity of a prepared instance is drawn by the view renderer with the cached model itself, its
// coat material a copy holding the instance's coat, the material resource left alone.
TEST(CoatSampleDiscTest, TheViewRendererDrawsThePreparedAnimalWithTheCachesModelAndCoat)
{
    // Prepares an animal, puts an entity with the same GUID into the view and looks at the model
    // its renderer works with.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    // The last template in the list, whose golden picture in the test above is the mountain one.
    QXAnimalTemplate const& adopted =
        *services.getAnimalGameData().getAnimalTemplateListByFamilyName(ZKStringToken("StrongHoofed")).back();
    ZKURefCountedPtr<IZKPropertyMap> const data = coatSampleDiscAnimal(services, adopted);
    ASSERT_TRUE(data);
    unsigned int const guid = data->getUnsignedInt(kGUIDToken, 0u);
    services.getEntityPreparer().prepare(*data);
    QXEntityInstanceGraphicsCache const& cache = services.getGraphicsCache();
    ASSERT_TRUE(cache.getModel(guid));

    IZKUMessageHandler& bus = services.getMessageHandler();
    TestEntityMgr entities{bus};
    // The entity gets only a GUID and the shared model's name. If the renderer draws the prepared
    // copy all the same, it must have found it in the cache by the GUID.
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    map->setProperty(kModelNameToken, ZKUResourceName(u"models/animal/animal"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const animal(new (kAllocBucketGeneral) ZKEntity(map));
    // The steps build on each other: the entity manager takes the entity, the entity enters the
    // world, and the message puts it into a view. Only then is the view renderer asked for its
    // renderer.
    entities.adopt(animal);
    entities.addEntityToWorld(*animal);
    bus.dispatchMessage(ZKAddEntityToViewMsg(animal.get(), ZKIdentifier(ZKStringToken("Animals"))));
    IZKEntityRenderer* const renderer = services.getViewRenderer().getRendererForEntity(*animal);
    ASSERT_NE(renderer, nullptr);
    // A model operation is used here just to look: it notes the model it is given and returns the
    // same one, so nothing is exchanged.
    struct Capture : IZKRModelOp
    {
        ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) override
        {
            drawn = model;
            return model;
        }
        ZKURefCountedPtr<IZKRModel> drawn;
    } capture;
    ASSERT_TRUE(renderer->runModelOp(capture));
    // Compares pointers, so another copy with the same meshes would not do.
    EXPECT_EQ(capture.drawn, cache.getModel(guid));

    IZKRModel::Materials materials;
    capture.drawn->findMaterials(materials);
    ZKURefCountedPtr<ZKRTexture> const coat =
        cache.getTexture(guid)->findTexture(ZKUResourceName(u"models/animal/coat.zkmat"));
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedConstPtr<IZKRMaterial> const shared =
        resources.loadTypedConst<IZKRMaterial>(ZKUResourceName(u"models/animal/coat"), true, kResourceTypeMat);
    ASSERT_TRUE(shared);
    int coats = 0;
    for (ZKURefCountedPtr<IZKRMaterial> const& material : materials)
    {
        // A material is known as a coat by the texture in its slot, since the model may have other
        // materials, such as the one for the eyes.
        unsigned int const slot = material->getTextureHandle(ZKString("texture0"));
        if (material->getTexture(slot) == coat.get())
        {
            ++coats;
            EXPECT_NE(material.get(), shared.get());
        }
    }
    // Without this count the loop would pass unnoticed if no material held the coat at all.
    EXPECT_GT(coats, 0);
    // The other half of the copy check: the resource that other animals share must not have
    // received this animal's texture.
    EXPECT_NE(shared->getTexture(shared->getTextureHandle(ZKString("texture0"))), coat.get());
    // Out of view before the services go, as a setting's entities are.
    bus.dispatchMessage(ZKEntityMsg(ZKAMsg::RemoveEntityFromView, animal.get()));
    // The view is left before the world, the reverse of the order in which the entity came in.
    entities.removeEntityFromWorld(*animal);
}

// The model a renderer draws.
ZKURefCountedPtr<IZKRModel> coatSampleDiscDrawnModel(IZKEntityRenderer& renderer)
{
    struct Capture : IZKRModelOp
    {
        ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) override
        {
            drawn = model;
            return model;
        }
        ZKURefCountedPtr<IZKRModel> drawn;
    } capture;
    // The result of the run is ignored; if the operation is never called, the captured pointer
    // stays null and is returned so.
    renderer.runModelOp(capture);
    return capture.drawn;
}

// The coat texture the drawn model's materials hold; null when they hold none or several.
ZKRTexture const* coatSampleDiscDrawnCoat(IZKEntityRenderer& renderer, ZKRTexture const* either,
                                          ZKRTexture const* other)
{
    IZKRModel::Materials materials;
    coatSampleDiscDrawnModel(renderer)->findMaterials(materials);
    ZKRTexture const* found = nullptr;
    // Goes through all the materials without stopping, so a later match replaces an earlier one:
    // if both textures are held, the last in the list is returned. Null means that neither was
    // found.
    for (ZKURefCountedPtr<IZKRMaterial> const& material : materials)
    {
        IZKRTexture const* const texture = material->getTexture(material->getTextureHandle(ZKString("texture0")));
        if (texture == either || texture == other)
        {
            // The cast holds because the texture has just been found equal to one of two pointers
            // that are already of this type.
            found = static_cast<ZKRTexture const*>(texture);
        }
    }
    return found;
}

// The largest difference of one colour channel between two pictures of the same size.
int coatSampleDiscLargestDifference(GoldenPicture const& a, GoldenPicture const& b)
{
    int largest = 0;
    // Stops at the end of the shorter picture, so a difference in size does not show in the
    // result, and two empty pictures give 0.
    for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
    {
        largest = std::max(largest, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    }
    return largest;
}

// The animal editor's way with the animal on screen, through the screens' own visual modifier (the
// mountain template, whose dark blotches show on its sandy fill): its coat regenerated unchanged
// keeps the blotches, regenerated after that layer is switched off is the fill alone, its layer
// textures switched to their small variants and back (the small coat drawn meanwhile, the cached
// coat untouched), nothing generated while the device is lost, its collar chosen once and hidden.
TEST(CoatSampleDiscTest, TheVisualModifierChangesTheViewedAnimalsCoatAndCollar)
{
    // The steps of this test share one animal and one modifier, and each starts from the state the
    // one before has left, so their order cannot be changed freely.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    QXAnimalTemplate const& adopted =
        *services.getAnimalGameData().getAnimalTemplateListByFamilyName(ZKStringToken("StrongHoofed")).back();
    ZKURefCountedPtr<IZKPropertyMap> const data = coatSampleDiscAnimal(services, adopted);
    ASSERT_TRUE(data);
    unsigned int const guid = data->getUnsignedInt(kGUIDToken, 0u);
    services.getEntityPreparer().prepare(*data);
    QXEntityInstanceGraphicsCache& cache = services.getGraphicsCache();
    ZKURefCountedPtr<ZKRTexture> const cachedCoat =
        cache.getTexture(guid)->findTexture(ZKUResourceName(u"models/animal/coat.zkmat"));
    ASSERT_TRUE(cachedCoat);
    // A copy of the pixels is kept because later steps generate the cached coat anew; this one
    // stays the reference for all of them.
    GoldenPicture const blotched = coatSampleDiscCoat(*cachedCoat);
    // Comparing the bytes with themselves shifted by one texel is true only when each texel equals
    // the one before it, that is, for a single flat colour. A A A is equal and A A B is not, so
    // false means that the coat has a pattern.
    ASSERT_FALSE(std::equal(blotched.rgb.begin() + 3, blotched.rgb.end(), blotched.rgb.begin())) << "blotches show";

    IZKUMessageHandler& bus = services.getMessageHandler();
    TestEntityMgr entities{bus};
    // The entity is built from the instance data itself, so it carries the look that the modifier
    // edits, and only the model name has to be added.
    data->setProperty(kModelNameToken, ZKUResourceName(u"models/animal/animal"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const animal(new (kAllocBucketGeneral) ZKEntity(data));
    entities.adopt(animal);
    entities.addEntityToWorld(*animal);
    bus.dispatchMessage(ZKAddEntityToViewMsg(animal.get(), ZKIdentifier(ZKStringToken("Animals"))));
    IZKEntityRenderer* const renderer = services.getViewRenderer().getRendererForEntity(*animal);
    ASSERT_NE(renderer, nullptr);
    // The screens' own modifier, which the animal views share.
    ASSERT_NE(services.getListenerManager(), nullptr);
    ASSERT_NE(services.getListenerManager()->getVisualModifier(), nullptr);
    QXAnimalVisualModifier& modifier = *services.getListenerManager()->getVisualModifier();
    // Noted here so that the check further down covers the modifier's work alone and not start-up
    // or preparation.
    unsigned int const reportsBefore = services.getReportCount();
    modifier.generateTexture(); // no target: nothing
    modifier.setTargetAnimal(animal.get());
    // Looks the coat up afresh at each call, so it shows what the cache holds now even if
    // generating has put another texture object there.
    auto const coatNow = [&]
    { return coatSampleDiscCoat(*cache.getTexture(guid)->findTexture(ZKUResourceName(u"models/animal/coat.zkmat"))); };

    // Regenerated as it is, the coat keeps its blotches; it differs from the prepared one only by the
    // prepared coat's compression.
    modifier.generateTexture();
    // A bound instead of equality allows for the loss in compression. It lies far below the 64
    // that the same measure must exceed once the blotches are gone.
    EXPECT_LE(coatSampleDiscLargestDifference(coatNow(), blotched), 12);

    // A layer switched off: written into the data; the coat is drawn again only when asked.
    ZKURefCountedPtr<IZKPropertyMap> const blotches =
        QXAnimalVisualDataParser::getTextureMaskData(*animal, ZKStringToken("Default"), ZKStringToken("Blotches"));
    ASSERT_TRUE(blotches);
    // Taken from the regenerated coat and not the prepared one, so that the comparison after the
    // data change can demand exact equality.
    GoldenPicture const regenerated = coatNow();
    modifier.updateAnimalTextureData(ZKStringToken("Default"), ZKStringToken("Blotches"), 1.0f, false);
    // The default is the opposite of what is expected, so a missing key fails as well as a wrong
    // value.
    EXPECT_FALSE(blotches->getBool(kActiveToken, true));
    EXPECT_EQ(coatNow().rgb, regenerated.rgb);
    modifier.generateTexture();
    GoldenPicture const plain = coatNow();
    EXPECT_GT(coatSampleDiscLargestDifference(plain, blotched), 64) << "the blotches are gone";
    // The shifted comparison again, now expected to hold: with the only visible pattern gone,
    // every texel has the fill colour.
    EXPECT_TRUE(std::equal(plain.rgb.begin() + 3, plain.rgb.end(), plain.rgb.begin())) << "the sandy fill alone";

    // Small layer textures for the icons, generated into the modifier's own record and drawn.
    auto const layerName = [&]
    { return blotches->getUnicodeStringToken(kLayerBlenderTextureToken, ZKUnicodeStringToken()); };
    modifier.useSmallTextures(true);
    // The second call must find the small variant already chosen; otherwise the name would end in
    // "_256_256".
    modifier.useSmallTextures(true);
    EXPECT_EQ(layerName(), ZKUnicodeStringToken(u"textures/coatmask_256")) << "appended once";
    // This record belongs to the modifier and is not the cache's entry for the animal, so small
    // textures can be generated without replacing the full-size coat.
    QXEntityInstanceTexturesInfo* const small = modifier.getTextureInfo();
    ASSERT_NE(small, cache.getTexture(guid));
    // Nothing is generated while the device is lost, until it is reset.
    modifier.onDeviceLost();
    modifier.generateTexture();
    // The request made while the device is lost leaves the record empty. The textures counted
    // below come from the new call after the reset.
    EXPECT_EQ(small->getNumberTextures(), 0u);
    modifier.onDeviceReset(*services.getRenderer()->getRALDevice());
    modifier.generateTexture();
    ASSERT_EQ(small->getNumberTextures(), 2u);
    // Plain pointers are enough here because they serve only to compare identities; the two
    // records hold the textures.
    ZKRTexture const* const smallCoat = small->findTexture(ZKUResourceName(u"models/animal/coat.zkmat")).get();
    ZKRTexture const* const fullCoat = cache.getTexture(guid)->findTexture(ZKUResourceName(u"models/animal/coat.zkmat")).get();
    EXPECT_EQ(coatSampleDiscDrawnCoat(*renderer, smallCoat, fullCoat), smallCoat);
    modifier.useSmallTextures(false);
    EXPECT_EQ(layerName(), ZKUnicodeStringToken(u"textures/coatmask"));
    // Switching back is enough to bring the full coat onto the model again, with no further call
    // to generate.
    EXPECT_EQ(coatSampleDiscDrawnCoat(*renderer, smallCoat, fullCoat), fullCoat);
    EXPECT_EQ(services.getReportCount(), reportsBefore);

    // The collar: listed once, taken off the list, and its mesh hidden and shown.
    ZKStringToken const collar("TapirCollar");
    // The template's look already put the collar on, so switching it on again must not list it
    // twice.
    modifier.setAttachmentState(collar, true);
    ASSERT_TRUE(QXAnimalVisualDataParser::getAttachmentData(*animal));
    EXPECT_EQ(QXAnimalVisualDataParser::getAttachmentData(*animal)->size(), 1u) << "already worn";
    modifier.setAttachmentState(collar, false);
    EXPECT_EQ(QXAnimalVisualDataParser::getAttachmentData(*animal)->size(), 0u);
    // Switching off an attachment that is no longer listed has to be harmless too.
    modifier.setAttachmentState(collar, false);
    auto* const meshes = dynamic_cast<ZKRModelMeshList*>(coatSampleDiscDrawnModel(*renderer).get());
    ASSERT_NE(meshes, nullptr);
    // The collar's mesh is still found in the model although the list is now empty: the list in
    // the data and the visibility of the mesh are changed by separate calls.
    ZKURefCountedPtr<ZKRModelMesh> const collarMesh = meshes->findMesh(collar);
    ASSERT_TRUE(collarMesh);
    modifier.updateAttachmentVisibility(collar, false);
    EXPECT_TRUE(meshes->isHiddenMesh(*collarMesh));
    modifier.updateAttachmentVisibility(collar, true);
    EXPECT_FALSE(meshes->isHiddenMesh(*collarMesh));

    // A morph weight changes the model only when the changes are applied.
    ZKURefCountedPtr<IZKPropertyMap> const wide = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    // Builds the morph list by hand, with one map for "BodyWide" at 0.75, and puts it on the
    // entity directly, past the modifier. The cached description knows nothing of it yet.
    wide->setProperty(kMorphTargetNameToken, ZKStringToken("BodyWide"), kAllocBucketGeneral);
    wide->setProperty(kMorphWeightToken, 0.75f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const morphs(new ZKPropertyVector);
    morphs->addProperty(kPropertyType_propertymap,
                        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, wide));
    animal->setProperty(kMorphInstanceDescToken, morphs, kAllocBucketGeneral);
    // Three updates before anything is applied: one for the listed target, lowering 0.75 to 0.25,
    // one with an empty name, and one for a target the list does not contain.
    modifier.updateAnimalMorphData(ZKStringToken("BodyWide"), 0.25f);
    modifier.updateAnimalMorphData(ZKStringToken(), 0.5f);
    modifier.updateAnimalMorphData(ZKStringToken("BodyNarrow"), 0.5f);
    float weight = 0.0f;
    // The data has changed but the cached description has not, so "BodyWide" is still unknown
    // there.
    EXPECT_FALSE(cache.getMorphDesc(guid)->getMorphTargetWeight(ZKStringToken("BodyWide"), weight));
    ASSERT_TRUE(cache.getMorphDesc(guid)->getMorphTargetWeight(ZKStringToken("BodyNarrow"), weight));
    EXPECT_EQ(weight, 0.5f) << "the template's own body until the changes are applied";
    modifier.applyMorphChangesNow();
    // Applying brings in the listed target with the updated 0.25, not the 0.75 it was stored with,
    // and keeps the body option that came from the template.
    EXPECT_TRUE(cache.getMorphDesc(guid)->getMorphTargetWeight(ZKStringToken("BodyWide"), weight));
    EXPECT_EQ(weight, 0.25f);
    ASSERT_TRUE(cache.getMorphDesc(guid)->getMorphTargetWeight(ZKStringToken("BodyNarrow"), weight));
    EXPECT_EQ(weight, 0.5f) << "the chosen body part stays";

    modifier.setAnimalScale(0.8f);
    // Exact comparison works because the value is stored and read back without any arithmetic.
    EXPECT_EQ(animal->getFloat(kEntityScaleToken, 0.0f), 0.8f);
    // With the target cleared, the scale of 2.0 below has no animal to go to. It also detaches the
    // modifier before the entity leaves the view and the world.
    modifier.setTargetAnimal(nullptr);
    modifier.setAnimalScale(2.0f);
    EXPECT_EQ(animal->getFloat(kEntityScaleToken, 0.0f), 0.8f) << "no target, no change";
    bus.dispatchMessage(ZKEntityMsg(ZKAMsg::RemoveEntityFromView, animal.get()));
    entities.removeEntityFromWorld(*animal);
}
} // namespace

