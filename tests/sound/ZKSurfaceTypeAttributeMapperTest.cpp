// The surface mapper over surface data: values by surface type and by surface name, "Invalid"
// always empty, and each surface's map listed for the setting overrides.
#include "sound/ZKSurfaceTypeAttributeMapper.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/SurfaceMapperWithData.h"

#include <gtest/gtest.h>

namespace
{
ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

ZKPropertyKey key(char const* name)
{
    return ZKPropertyKey(ZKStringToken(name));
}

// "Invalid", "Grass" and "Plastic" each give their name under "StepSound".
ZKURefCountedPtr<IZKPropertyMap> surfaceData()
{
    // The data is a map of maps: the outer key is a surface name, the inner key is the property.
    ZKURefCountedPtr<IZKPropertyMap> data = newMap();
    for (char const* surface : {"Invalid", "Grass", "Plastic"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(key("StepSound"), ZKStringToken(surface), kAllocBucketGeneral);
        data->setProperty(key(surface), map, kAllocBucketGeneral);
    }
    return data;
}

// A lookup that found nothing, or a value that is not a string token, reads as "(null)", so a miss
// can be compared like any other result and never passes for a surface name.
std::string stepOf(ZKPropertyValue const& value)
{
    ZKStringToken const* const token = value.tryGet<ZKStringToken>();
    return token != nullptr ? token->getStr().c_str() : "(null)";
}

TEST(ZKSurfaceTypeAttributeMapperTest, GivesEachSurfacesValuesAndNothingForInvalid)
{
    SurfaceMapperWithData surfaces(surfaceData());
    ZKSurfaceTypeAttributeMapper const& mapper = surfaces.mapper;
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(kSurfaceTypeGrass, key("StepSound"))), "Grass");
    // Grass has a map here, but "StepSound" is its only key.
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(kSurfaceTypeGrass, key("Missing"))), "(null)");
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(kSurfaceTypeDirt, key("StepSound"))), "(null)") << "no Dirt map";
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(kSurfaceTypeInvalid, key("StepSound"))), "(null)")
        << "Invalid is empty even with data";
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(key("Plastic"), key("StepSound"))), "Plastic")
        << "Plastic answers by name";
    // No named constant stands behind 40, so the cast forces in a surface number for which the
    // data has no entry; the answer has to be an empty value.
    EXPECT_EQ(stepOf(mapper.getSurfaceProperty(static_cast<eZKSurfaceType>(40), key("StepSound"))), "(null)");
    // The whole map can be asked for too: Grass has one, while Water, absent from the data, gives
    // a null pointer.
    ASSERT_TRUE(mapper.getSurfaceProperties(kSurfaceTypeGrass));
    EXPECT_FALSE(mapper.getSurfaceProperties(kSurfaceTypeWater));
}

TEST(ZKSurfaceTypeAttributeMapperTest, WithoutDataEverySurfaceIsEmpty)
{
    SurfaceMapperWithData surfaces(nullptr);
    EXPECT_EQ(stepOf(surfaces.mapper.getSurfaceProperty(kSurfaceTypeGrass, key("StepSound"))), "(null)");
    EXPECT_FALSE(surfaces.mapper.getSurfaceProperties(kSurfaceTypeGrass));
    // Unlike the mapper above, which was handed null data, this one is default-constructed and was
    // never given any; both must answer alike.
    ZKSurfaceTypeAttributeMapper const unset;
    EXPECT_EQ(stepOf(unset.getSurfaceProperty(kSurfaceTypeGrass, key("StepSound"))), "(null)");
}
} // namespace
