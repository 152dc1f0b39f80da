// The baked sample disc's textures, loaded by name through the program's resource manager with
// the loader the service layer registered.
#include "game/app/SampleDiscServices.h"
#include "game/app/QXServiceLayer.h"
#include "render/material/ZKRAnimatedTexture.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"

#include <gtest/gtest.h>

TEST(TextureSampleDiscTest, EveryBakedTextureLoadsByName)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // Returns the interface type, so each caller casts down to the kind of texture it expects: a
    // plain file or an animation.
    auto load = [&](char16_t const* name)
    {
        return resources.loadTyped<IZKRTexture>(ZKUResourceName(name), true,
                                                IZKRTexture::getStaticResourceType());
    };

    struct Expected
    {
        char16_t const* name;
        unsigned int width;
        unsigned int height;
        eRALSurfaceFormat format;
    } const expected[] = {
        {u"textures/missing", 8, 8, kRALSurfaceFormat_RGBA8},
        {u"textures/grass", 64, 64, kRALSurfaceFormat_DXT1},
        {u"textures/fence", 32, 32, kRALSurfaceFormat_DXT1},
        {u"textures/rock", 32, 32, kRALSurfaceFormat_DXT1},
        {u"textures/sky", 32, 64, kRALSurfaceFormat_RGBA8},
        {u"textures/coat", 32, 32, kRALSurfaceFormat_DXT1},
        {u"textures/eyes", 16, 16, kRALSurfaceFormat_RGBA8},
        {u"textures/water0", 32, 32, kRALSurfaceFormat_RGB5A3},
        {u"textures/water1", 32, 32, kRALSurfaceFormat_RGB5A3},
        {u"textures/water2", 32, 32, kRALSurfaceFormat_RGB5A3},
    };
    unsigned int loaded = 0;
    for (Expected const& e : expected)
    {
        // Puts the entry's index into failure messages. It works because e is a reference into the
        // array: for textures/rock the difference is 3.
        SCOPED_TRACE(&e - expected);
        ZKURefCountedPtr<IZKRTexture> const texture = load(e.name);
        // A failed load and a texture of another class both end as null here, so the one assertion
        // below catches either.
        auto* const file = dynamic_cast<ZKRTexture*>(texture.get());
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->getRALTexture(), nullptr);
        EXPECT_EQ(file->getRalInfo().width, e.width);
        EXPECT_EQ(file->getRalInfo().height, e.height);
        EXPECT_EQ(file->getRalInfo().surfaceFormat, e.format);
        loaded += 1;
    }
    // Ties the table to ten entries: one added or dropped has to be matched here.
    EXPECT_EQ(loaded, 10u);

    // Goes through the same loader call as the plain textures, but this name has its extension and
    // yields the animated class.
    ZKURefCountedPtr<IZKRTexture> const water = load(u"textures/water.zkat");
    auto* const animated = dynamic_cast<ZKRAnimatedTexture*>(water.get());
    ASSERT_NE(animated, nullptr);
    // One frame for each of water0, water1 and water2.
    ASSERT_EQ(animated->getNumFrames(), 3u);
    EXPECT_EQ(animated->getInterval(), 333u);
    // The frames are the cached water textures, the first shown first.
    EXPECT_EQ(animated->getCurrentTexture(), load(u"textures/water0"));
}
