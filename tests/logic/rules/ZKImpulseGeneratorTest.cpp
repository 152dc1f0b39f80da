/*
 * Checks the impulse generators a factory builds from a type and two optional numbers, a force and
 * an upward share. Random ones are drawn from many times, directed ones are compared with exact
 * vectors. Without the two numbers the expected values add up to 3.5, split into 1.155 (0.33 of
 * it) upward and 2.345 for the rest.
 */
#include "logic/rules/ZKImpulseGeneratorFactory.h"

#include "logic/rules/IZKImpulseGenerator.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKPropKeys.h"

#include <cmath>
#include <memory>
#include <set>

namespace
{
class ZKImpulseGeneratorTest : public PropertyMapTest
{
protected:
    std::unique_ptr<IZKImpulseGenerator> build(ZKURefCountedPtr<IZKPropertyMap> const& description) const
    {
        return std::unique_ptr<IZKImpulseGenerator>(ZKImpulseGeneratorFactory().create(description));
    }
    ZKURefCountedPtr<IZKPropertyMap> ofType(int type) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kImpulseTypeToken,
                                 static_cast<ZKImpulseGeneratorTypes::eImpulseGenerator>(type),
                                 kAllocBucketGeneral);
        return description;
    }
};

TEST_F(ZKImpulseGeneratorTest, RandomImpulsesLiftByTheShareAndSpreadTheRestInEveryQuadrant)
{
    // No type at all, type 2 and type 7 must all give the random generator.
    for (ZKURefCountedPtr<IZKPropertyMap> const& description : {newMap(), ofType(2), ofType(7)})
    {
        std::unique_ptr<IZKImpulseGenerator> const generator = build(description);
        std::set<std::pair<bool, bool>> quadrants;
        // If the four quadrants are equally likely, a given one is missed with a chance of
        // (3/4)^200, which is practically zero.
        for (int draw = 0; draw < 200; ++draw)
        {
            ZKUVector3 const impulse = generator->generate(ZKUVector3(1.0f, 0.0f, 0.0f));
            EXPECT_NEAR(impulse.y, 1.155f, 1e-5f);
            // Only the sum of the two sizes is fixed, however x and z divide it.
            EXPECT_NEAR(std::fabs(impulse.x) + std::fabs(impulse.z), 2.345f, 1e-4f);
            quadrants.emplace(impulse.x > 0.0f, impulse.z > 0.0f);
        }
        EXPECT_EQ(quadrants.size(), 4u);
    }
}

TEST_F(ZKImpulseGeneratorTest, DirectedImpulsesPushAlongOrAgainstTheDirection)
{
    struct Case
    {
        int type;
        ZKUVector3 expected;
    };
    // Type 1 negates the whole vector, so its lift turns downward too.
    for (Case const& c : {Case{0, {2.345f, 1.155f, 0.0f}}, Case{1, {-2.345f, -1.155f, 0.0f}}})
    {
        ZKUVector3 const impulse = build(ofType(c.type))->generate(ZKUVector3(1.0f, 0.0f, 0.0f));
        EXPECT_NEAR(impulse.x, c.expected.x, 1e-5f) << c.type;
        EXPECT_NEAR(impulse.y, c.expected.y, 1e-5f) << c.type;
        EXPECT_NEAR(impulse.z, c.expected.z, 1e-5f) << c.type;
    }
    ZKURefCountedPtr<IZKPropertyMap> const strong = ofType(0);
    strong->setProperty(kForceMultiplierToken, 10.0f, kAllocBucketGeneral);
    strong->setProperty(kUpwardPercentageToken, 0.5f, kAllocBucketGeneral);
    // A force of 10 with a share of 0.5 leaves 10 * (1 - 0.5) = 5 along the direction.
    EXPECT_NEAR(build(strong)->generate(ZKUVector3(0.0f, 0.0f, 1.0f)).z, 5.0f, 1e-5f);
}
} // namespace
