/*
 * Checks ZKRLightMatrix, a table with a row of keys per light and a column per time of day, which
 * it blends into ambient, diffuse, specular, direction and intensity. The fixture loads one XML
 * table, and its at helper sets a time and reads the blended values of light 0. Two ways of
 * blending are covered: by a time given to setTimeOfDay, and by a fraction towards a named time of
 * day, which also moves the current index. Inserting columns, saving and reloading, and a matrix
 * without times of day are checked as well.
 */
#include "render/ZKRLightMatrix.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void expectColour(ZKUColor const& actual, ZKUColor const& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

void expectDirection(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Times of day "dawn" at 0 and "dusk" at 10 and two lights: "sun" turning from +x to +y and
// brightening, and "moon", which has no keys of its own.
class ZKRLightMatrixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // dusk is listed before dawn, so the ascending order the tests expect has to come from
        // sorting on t. The noon key matches no time of day in the file.
        ASSERT_TRUE(
            mDocument.loadData("<objectLights><tods>"
                               R"(<dusk t="10" ambient="0.4 0.6 0.8" shadow="0.2 0.2 0.2"/>)"
                               R"(<dawn t="0" ambient="0 0.2 0.4"/>)"
                               "</tods><lights>"
                               R"(<sun><dawn diffuse="1 0 0" direction="2 0 0" intensity="0.5"/>)"
                               R"(<dusk diffuse="0 0 1" specular="0 0 0" direction="0 3 0" intensity="1.5"/>)"
                               R"(<noon diffuse="0 1 0"/></sun>)"
                               "<moon/></lights></objectLights>"));
        mMatrix.loadFromXML(*mDocument.getFirstChild());
    }

    // Every interpolated value at time t.
    struct Lighting
    {
        ZKUColor ambient;
        ZKUColor diffuse;
        ZKUColor specular;
        ZKUVector3 direction;
        float intensity;
    };
    // Leaves the matrix at the given time, so a call also changes what later direct reads return.
    Lighting at(float time)
    {
        mMatrix.setTimeOfDay(time);
        return {mMatrix.interpAmbient(), mMatrix.interpDiffuse(0), mMatrix.interpSpecular(0),
                mMatrix.interpDirection(0), mMatrix.interpIntensity(0)};
    }

    ZKUXMLDocument mDocument;
    ZKRLightMatrix mMatrix;
};

TEST_F(ZKRLightMatrixTest, ALightFileLoadsItsTimesOfDayAscendingAndItsKeysByName)
{
    ASSERT_EQ(mMatrix.getNumTimesOfDay(), 2);
    EXPECT_EQ(mMatrix.getTimeOfDay(0)->name, "dawn");
    EXPECT_EQ(mMatrix.getTimeOfDay(1)->name, "dusk");
    expectColour(mMatrix.getTimeOfDay(0)->ambient, ZKUColor(0, 0.2f, 0.4f, 1));
    expectColour(mMatrix.getTimeOfDay(0)->shadow, ZKUColor::kBlack);
    ASSERT_EQ(mMatrix.getNumLights(), 2);
    EXPECT_EQ(mMatrix.lightNameToIndex("moon"), 1);
    EXPECT_EQ(mMatrix.lightNameToIndex("Moon"), -1) << "names are matched exactly";
    ZKRMiniDirLight const& dawn = mMatrix.getLightRow(0)->keys[0];
    // The file gives 2 0 0, so loading has to scale the direction to length 1.
    expectDirection(dawn.direction, ZKUVector3(1, 0, 0));
    EXPECT_EQ(dawn.specular, ZKUColor::kWhite) << "a missing attribute keeps its default";
    EXPECT_EQ(mMatrix.getLightRow(0)->keys.size(), 2u) << "the key for an unknown time of day is skipped";
    EXPECT_EQ(mMatrix.getLightRow(1)->keys[1].intensity, 1.5f) << "a new row copies the current row's keys";
}

TEST_F(ZKRLightMatrixTest, TimesBetweenTheTimesOfDayBlendAndTimesOutsideTakeTheNearestExactly)
{
    Lighting const middle = at(5);
    // 5 lies halfway from 0 to 10, so colours are plain averages: ambient green is (0.2 + 0.6) / 2
    // = 0.4. Dawn gives no specular and uses the white default, which averages with dusk's black
    // to 0.5.
    expectColour(middle.ambient, ZKUColor(0.2f, 0.4f, 0.6f, 1));
    expectColour(middle.diffuse, ZKUColor(0.5f, 0, 0.5f, 1));
    expectColour(middle.specular, ZKUColor(0.5f, 0.5f, 0.5f, 1));
    // (1, 0, 0) and (0, 1, 0) average to (0.5, 0.5, 0), which is then scaled to unit length.
    expectDirection(middle.direction, ZKUVector3(std::sqrt(0.5f), std::sqrt(0.5f), 0));
    EXPECT_FLOAT_EQ(middle.intensity, 1.0f);
    // Setting the time does not move the current index, and the shadow is taken from that index
    // rather than from the time.
    EXPECT_EQ(mMatrix.getCurrentTODIndex(), 1) << "the time of day of the last key loaded";
    EXPECT_EQ(mMatrix.getShadowIntensity(), mMatrix.getTimeOfDay(1)->shadow) << "not interpolated";

    for (float time : {-3.0f, 12.0f})
    {
        ZKRTimeOfDay const& edge = *mMatrix.getTimeOfDay(time < 0 ? 0 : 1);
        ZKRMiniDirLight const& key = mMatrix.getLightRow(0)->keys[time < 0 ? 0 : 1];
        Lighting const lit = at(time);
        // Compared without a tolerance: outside the range the stored values have to come through
        // with no arithmetic that could round them.
        EXPECT_EQ(lit.ambient, edge.ambient) << time;
        EXPECT_EQ(lit.diffuse, key.diffuse) << time;
        EXPECT_EQ(lit.intensity, key.intensity) << time;
    }
}

TEST_F(ZKRLightMatrixTest, InsertingATimeOfDayLeavesTheLightingAsItWas)
{
    // Colours and intensities blend linearly and stay as they were at every time; a direction is
    // normalised after blending, so it stays where the time of day is inserted.
    std::vector<Lighting> before;
    for (float time : {-1.0f, 2.5f, 5.0f, 7.0f, 11.0f})
    {
        before.push_back(at(time));
    }
    mMatrix.insertTOD("noon", 5);
    ASSERT_EQ(mMatrix.getNumTimesOfDay(), 3);
    EXPECT_EQ(mMatrix.getTimeOfDay(1)->name, "noon");
    EXPECT_EQ(mMatrix.getCurrentTODIndex(), 1);
    EXPECT_EQ(mMatrix.getLightRow(0)->keys.size(), 3u);
    int i = 0;
    for (float time : {-1.0f, 2.5f, 5.0f, 7.0f, 11.0f})
    {
        SCOPED_TRACE(time);
        Lighting const after = at(time);
        expectColour(after.ambient, before[i].ambient);
        expectColour(after.diffuse, before[i].diffuse);
        expectColour(after.specular, before[i].specular);
        // Normalising the noon key bends the blend on both sides of it. At 2.5 the direction was
        // (0.75, 0.25, 0) before scaling; now it is half (1, 0, 0) and half (0.707, 0.707, 0),
        // about (0.854, 0.354, 0), which points elsewhere.
        if (time == 5.0f)
        {
            expectDirection(after.direction, before[i].direction);
        }
        EXPECT_NEAR(after.intensity, before[i].intensity, 1e-5f);
        ++i;
    }

    mMatrix.insertTOD("evening", 10);
    EXPECT_EQ(mMatrix.getNumTimesOfDay(), 3) << "an existing time is renamed, no column added";
    EXPECT_EQ(mMatrix.getTimeOfDay(2)->name, "evening");
}

TEST_F(ZKRLightMatrixTest, InterpolatingTowardsANamedTimeOfDay)
{
    mMatrix.setTimeOfDay(0);
    // Loading left dusk as the current time of day, so dawn has to be made current before a
    // request for dawn can be refused.
    ASSERT_TRUE(mMatrix.setTOD(0));
    EXPECT_FALSE(mMatrix.interpolate(0.5f, "dawn")) << "already the current time of day";
    EXPECT_FALSE(mMatrix.interpolate(0.5f, "noon")) << "no such time of day";
    EXPECT_EQ(mMatrix.getCurrentTODIndex(), 0);
    expectColour(mMatrix.interpAmbient(), ZKUColor(0, 0.2f, 0.4f, 1));

    EXPECT_TRUE(mMatrix.interpolate(0.25f, "dusk"));
    EXPECT_EQ(mMatrix.getCurrentTODIndex(), 1);
    // A quarter of the way from dawn to dusk, ambient red is 0 + 0.25 * 0.4 = 0.1 and the
    // intensity is 0.5 + 0.25 * (1.5 - 0.5) = 0.75.
    expectColour(mMatrix.interpAmbient(), ZKUColor(0.1f, 0.3f, 0.5f, 1));
    EXPECT_FLOAT_EQ(mMatrix.interpIntensity(0), 0.75f);
    EXPECT_EQ(mMatrix.getCurrentTime(), 0.0f) << "the time stays";
}

TEST(ZKRLightMatrix, OppositeDirectionsThatCancelKeepTheFirstWithoutNaN)
{
    ZKRMiniDirLight up;
    up.direction = ZKUVector3(0, 1, 0);
    ZKRMiniDirLight down;
    down.direction = ZKUVector3(0, -1, 0);
    // Halfway, the two add up to a zero vector, and dividing it by its length would give NaN.
    ZKRMiniDirLight const half = ZKRMiniDirLight::interp(up, down, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(half.direction, up.direction);
}

TEST(ZKRLightMatrix, TheGlobalModifierScalesBelowOneAndMovesTowardsWhiteAbove)
{
    struct Case
    {
        float percent;
        float in;
        float out;
    };
    // Above 1 the excess is the share of the way to white: 1.5 turns 0.2 into 0.2 + 0.5 * (1 -
    // 0.2) = 0.6. Below 1 it is a plain factor: 0.5 * 0.2 = 0.1.
    for (Case const& c : {Case{1.0f, 0.2f, 0.2f}, Case{1.5f, 0.2f, 0.6f}, Case{0.5f, 0.2f, 0.1f}})
    {
        ZKUColor const out =
            ZKRLightMatrix::applyGlobalLightModifier(ZKUColor(c.in, c.in, c.in, c.in), c.percent);
        EXPECT_FLOAT_EQ(out.r, c.out) << c.percent;
        EXPECT_FLOAT_EQ(out.a, c.out) << "alpha too";
    }
}

TEST(ZKRLightMatrix, WithoutTimesOfDayNothingInterpolatesAndTheShadowIsBlack)
{
    ZKRLightMatrix matrix;
    EXPECT_FALSE(matrix.interpolate());
    EXPECT_EQ(matrix.getShadowIntensity(), ZKUColor::kBlack);
    EXPECT_EQ(matrix.getCurrent(), nullptr);
    // Light 4 does not exist, so the default light's colour has to come back rather than a read
    // past the rows.
    EXPECT_EQ(matrix.interpDiffuse(4), ZKRLightMatrix::kDefaultDir.diffuse);
    // There is no time of day to hold this colour, so the call has to cope with an empty table,
    // and setTOD finds no index 0 afterwards.
    matrix.setAmbient(ZKUColor::kRed);
    EXPECT_FALSE(matrix.setTOD(0));

    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<objectLights><lights><sun/></lights></objectLights>"));
    EXPECT_FALSE(matrix.loadXMLData(*document.getFirstChild()));
    EXPECT_EQ(matrix.getNumLights(), 0) << "no \"tods\": the matrix stays empty";
}

TEST_F(ZKRLightMatrixTest, SavedXMLLoadsIntoTheSameMatrix)
{
    ZKUXMLDocument saved;
    // loadXMLData looks for tods and lights directly under the element it is given, so the saved
    // root itself is passed to it below.
    ZKUXMLNode* const root = new (kAllocBucketXML) ZKUXMLElement(ZKStringToken("objectLights"));
    saved.addChild(root);
    mMatrix.saveToXML(root);
    ZKRLightMatrix copy;
    ASSERT_TRUE(copy.loadXMLData(*root));
    ASSERT_EQ(copy.getNumTimesOfDay(), 2);
    ASSERT_EQ(copy.getNumLights(), 2);
    EXPECT_EQ(copy.getTimeOfDay(1)->time, 10.0f);
    expectColour(copy.getTimeOfDay(1)->shadow, mMatrix.getTimeOfDay(1)->shadow);
    ZKRMiniDirLight const& a = mMatrix.getLightRow(0)->keys[1];
    ZKRMiniDirLight const& b = copy.getLightRow(0)->keys[1];
    expectColour(b.diffuse, a.diffuse);
    expectDirection(b.direction, a.direction);
    EXPECT_FLOAT_EQ(b.intensity, a.intensity);
}
} // namespace
