/*
 * Checks the matrix cache's lazy bookkeeping: a setter marks derived matrices stale in a bit mask,
 * and a getter computes what it returns and clears the matching bit. The tests set simple
 * matrices, read the mask with getDirtyFlags and call getters in a chosen order, so moving a
 * getter changes the flags seen after it. The last test covers inverses, including scaled and
 * singular input.
 */
#include "render/ZKRTransformCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Compares exactly, with no tolerance, so a matrix that came back slightly rounded fails.
bool isIdentity(ZKUTransform const& m)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            if (m(row, col) != (row == col ? 1.0f : 0.0f))
            {
                return false;
            }
        }
    }
    return true;
}

ZKUTransform translation(float x, float y, float z)
{
    ZKUTransform m;
    m.setTranslation(ZKUVector3{x, y, z});
    return m;
}

TEST(ZKRTransformCacheTest, EveryMatrixStartsAsTheIdentity)
{
    ZKRTransformCache const cache;
    for (ZKUTransform const* m :
         {&cache.getWorld(), &cache.getView(), &cache.getProj(), &cache.getWorldView(),
          &cache.getWorldViewProj(), &cache.getViewProj(), &cache.getWorldI(), &cache.getWorldIT(),
          &cache.getViewI(), &cache.getViewIT()})
    {
        EXPECT_TRUE(isIdentity(*m));
    }
}

TEST(ZKRTransformCacheTest, EachSetterDirtiesOnlyWhatDependsOnIt)
{
    ZKRTransformCache cache;
    cache.setWorld(translation(1, 0, 0));
    EXPECT_EQ(cache.getDirtyFlags(), 0x0Fu);
    EXPECT_EQ(cache.getWorldI().getTranslation().x, -1.0f);
    EXPECT_EQ(cache.getWorldView().getTranslation().x, 1.0f);

    cache.setProj(translation(0, 0, 5));
    EXPECT_EQ(cache.getDirtyFlags() & (ZKRTransformCache::kWorldI | ZKRTransformCache::kWorldView), 0u)
        << "the world inverse and world-view are kept";

    cache.setView(translation(0, 3, 0), ZKUVector4{0, -3, 0, 1});
    EXPECT_EQ(cache.getCamPos(), (ZKUVector4{0, -3, 0, 1}));
    EXPECT_EQ(cache.getDirtyFlags() & 0x7Cu, 0x7Cu);
    EXPECT_EQ(cache.getDirtyFlags() & ZKRTransformCache::kWorldI, 0u);
    // The three translations add up, (1, 0, 0) + (0, 3, 0) + (0, 0, 5), so a stale factor shows in
    // its own component.
    ZKUVector3 const wvp = cache.getWorldViewProj().getTranslation();
    EXPECT_EQ(wvp.x, 1.0f);
    EXPECT_EQ(wvp.y, 3.0f);
    EXPECT_EQ(wvp.z, 5.0f);
    EXPECT_EQ(cache.getViewI().getTranslation().y, -3.0f);
}

TEST(ZKRTransformCacheTest, OneProductPerDrawAndOneViewProjectionPerViewChange)
{
    ZKRTransformCache cache;
    cache.setView(translation(0, 1, 0), ZKUVector4{});
    for (int draw = 0; draw < 3; ++draw)
    {
        cache.setWorld(translation(static_cast<float>(draw), 0, 0));
        // Read before getWorldViewProj, which clears this bit; setWorld does not raise it again,
        // so it is due for draw 0 alone.
        bool const viewProjectionDue = (cache.getDirtyFlags() & ZKRTransformCache::kViewProj) != 0;
        EXPECT_EQ(viewProjectionDue, draw == 0);
        cache.getWorldViewProj();
        // kWorldView staying set shows that the product is made from the world and the
        // view-projection, not through world-view.
        EXPECT_EQ(cache.getDirtyFlags(), unsigned(ZKRTransformCache::kWorldI | ZKRTransformCache::kWorldIT |
                                                  ZKRTransformCache::kWorldView | ZKRTransformCache::kViewI |
                                                  ZKRTransformCache::kViewIT))
            << "only the world-view-projection was computed";
    }
}

TEST(ZKRTransformCacheTest, InverseTransposesHaveUnitColumnsAndSingularMatricesInvertToTheIdentity)
{
    ZKRTransformCache cache;
    ZKUTransform scaled;
    float const position[3] = {4, 5, 6};
    float const angles[3] = {0.3f, 0.7f, 0.0f};
    float const scale[3] = {2, 2, 2};
    scaled.set(position, angles, scale);
    cache.setWorld(scaled);
    ZKUTransform const& it = cache.getWorldIT();
    for (int col = 0; col < 3; ++col)
    {
        // A uniform scale of 2 leaves inverse-transpose columns of length 0.5, so length 1 shows
        // they were normalised. The zero in column 3 shows that the position (4, 5, 6) is dropped.
        float const length = std::hypot(it(0, col), it(1, col), it(2, col));
        EXPECT_NEAR(length, 1.0f, 1e-5f) << col;
        EXPECT_EQ(it(col, 3), 0.0f);
    }

    cache.setWorld(translation(7, 8, 9));
    ZKUTransform const& plain = cache.getWorldIT();
    EXPECT_TRUE(isIdentity(plain)) << "unit columns stay exactly as they are";

    ZKUTransform singular = translation(1, 2, 3);
    // A zero row makes the determinant 0. The translation stays in, so the fallback must be the
    // whole identity and not just its rotation part.
    singular.setRow(0, ZKUVector3{0, 0, 0});
    cache.setWorld(singular);
    cache.setView(singular, ZKUVector4{});
    EXPECT_TRUE(isIdentity(cache.getWorldI()));
    EXPECT_TRUE(isIdentity(cache.getViewI()));
}
} // namespace
