/*
 * Checks how named float attributes on a mesh become the bounding spheres and boxes of one mesh
 * section. VolumeMesh builds a two-section mesh whose volume group hangs on a named user channel
 * info; the loader looks up that info, takes section number and kind from an entry's name, and
 * returns bounds for the section asked for. Entries that do not fit are passed over, and the error
 * handler shows which of them are reported. A mesh lacking the info or its group gives null and no
 * report.
 */
#include "render/scene/ZKGBoundingVolumesLoader.h"
#include "core/platform/SALWii.h"
#include "render/ZKRMeshBounds.h"
#include "render/scene/KitRecords.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct VolumeMesh
{
    explicit VolumeMesh(std::vector<std::pair<std::string, hkVariant>> const& volumes)
    {
        // The info holding this group stands second, behind an empty one called "other", so the
        // lookup has to compare names.
        hkxAttributeGroup* group = records.group(ZKGBoundingVolumesLoader::kZKBoundingVolumes, volumes);
        mesh = records.mesh({nullptr, nullptr},
                            {records.userChannelInfo("other", {}),
                             records.userChannelInfo(ZKGBoundingVolumesLoader::kZKBoundingVolumes, {group})});
    }
    KitRecords records;
    hkxMesh* mesh = nullptr;
};
} // namespace

TEST(ZKGBoundingVolumesLoaderTest, VolumesApplyToTheirSectionWhenNameAndValuesFit)
{
    SALWii sal;
    SAL::setInstance(&sal);
    KitRecords r;
    // The last name has 127 zeros and the seven characters of ",Sphere", 134 in all, so it passes
    // the limit of 127.
    VolumeMesh const m({
        {"0,Sphere", r.floatValue({1, 2, 3, 4})},
        {"0,Sphere", r.floatValue({1, 2, 3})},            // three keys: ignored
        {"0,Sphere,x", r.floatValue({1, 2, 3, 4})},       // three pieces: ignored
        {"0,sphere", r.floatValue({1, 2, 3, 4})},         // kinds compare exactly
        {"0,AABox", r.intValue({1, 2, 3, 4, 5, 6})},      // not floats
        {"1,AABox", r.floatValue({-1, -2, -3, 1, 2, 3})}, // section 1 only
        {"x,Sphere", r.floatValue({1, 2, 3, 4})},
        {std::string(127, '0') + ",Sphere", r.floatValue({5, 5, 5, 5})},
    });
    RecordingErrorHandler errors;
    ZKGBoundingVolumesLoader const loader(errors);

    std::unique_ptr<IZKRMeshBounds> const zero(loader.loadBoundingVolumes(*m.mesh, 0));
    auto const* bounds = dynamic_cast<ZKRMeshBounds const*>(zero.get());
    ASSERT_NE(bounds, nullptr);
    ASSERT_EQ(bounds->getSpheres().size(), 1u);
    EXPECT_EQ(bounds->getBoxes().size(), 0u);
    // The keys {1, 2, 3, 4} are read as centre (1, 2, 3) and radius 4.
    EXPECT_EQ(bounds->getSpheres()[0].getRadius(), 4.0f);
    EXPECT_EQ(bounds->getSpheres()[0].getPos().z, 3.0f);
    // The over-long name is refused with a report, not cut to fit.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("longer than 127 characters"), std::string::npos) << errors.reports[0];

    std::unique_ptr<IZKRMeshBounds> const one(loader.loadBoundingVolumes(*m.mesh, 1));
    bounds = dynamic_cast<ZKRMeshBounds const*>(one.get());
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->getSpheres().size(), 0u);
    ASSERT_EQ(bounds->getBoxes().size(), 1u);
    EXPECT_EQ(bounds->getBoxes()[0].getMinPoint().y, -2.0f);
    EXPECT_EQ(bounds->getBoxes()[0].getMaxPoint().z, 3.0f);

    // No volume names section 2, and the result is null, not a bounds object with empty lists.
    EXPECT_EQ(loader.loadBoundingVolumes(*m.mesh, 2), nullptr);
    EXPECT_EQ(ZKGBoundingVolumesLoader::findUserChannelInfo("other", *m.mesh), m.mesh->m_userChannelInfos[0]);
    EXPECT_EQ(ZKGBoundingVolumesLoader::findUserChannelInfo("ZKBounding", *m.mesh), nullptr);
    SAL::setInstance(nullptr);
}

TEST(ZKGBoundingVolumesLoaderTest, AMeshWithoutTheChannelHasNoBounds)
{
    KitRecords r;
    RecordingErrorHandler errors;
    ZKGBoundingVolumesLoader const loader(errors);
    // The info without its group, and a mesh without the info.
    hkxMesh const* withoutGroup =
        r.mesh({nullptr}, {r.userChannelInfo(ZKGBoundingVolumesLoader::kZKBoundingVolumes, {})});
    EXPECT_EQ(loader.loadBoundingVolumes(*withoutGroup, 0), nullptr);
    EXPECT_EQ(loader.loadBoundingVolumes(*r.mesh({nullptr}), 0), nullptr);
    EXPECT_TRUE(errors.reports.empty());
}
