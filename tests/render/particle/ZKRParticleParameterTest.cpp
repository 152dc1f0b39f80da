/*
 * Checks how particle parameters and keyed curves pass between memory and XML, and how a curve is
 * averaged over time steps. A parameter is bound to a caller's variable, so saving reads that
 * variable and loading writes to it; the tests therefore compare plain locals. The curve tests
 * append keys, reset, then step forward, and each step depends on the time left by the one before.
 */
#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleParameter.h"
#include "render/particle/ZKRTrashAnim.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string particleParameterText(ZKRParticleParameter const& parameter)
{
    // The saved element is the document's first child and its text is a child node whose name
    // holds the characters. The result is copied into a string before the local document goes
    // away.
    ZKUXMLDocument document;
    parameter.saveToXML(&document);
    ZKUXMLNode const* const text = document.getFirstChild()->getFirstChild();
    return text != nullptr ? text->getName().getStr().c_str() : "";
}
} // namespace

TEST(ZKRParticleParameterTest, ValuesAreWrittenInTheirTextForms)
{
    float whole = 3.0f;
    float half = 0.5f;
    ZKUVector3 vector(1.0f, 2.5f, 0.0f);
    bool flag = false;
    ZKRParticleParameter parameter;
    parameter.setValue("a", 0, whole, 0);
    EXPECT_EQ(particleParameterText(parameter), "3");
    parameter.setValue("b", 1, half, 0);
    EXPECT_EQ(particleParameterText(parameter), "0.500000");
    parameter.setValue("c", 2, vector, 11);
    EXPECT_EQ(particleParameterText(parameter), "1, 2.500000, 0");
    // The last argument is a bit index, not a mask: 11 sets 1u << 11, which is 2048.
    EXPECT_EQ(parameter.mUsage, 1u << 11);
    parameter.setBool("d", 3, flag, 0);
    EXPECT_EQ(particleParameterText(parameter), "false");
}

TEST(ZKRParticleParameterTest, ReadingTakesTheFirstMatchingParamAndNeverMoreValuesThanTheCount)
{
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<emitter><param id=\"2\">9</param><param id=\"0\">1, 2.5, 0, 77, 88</param>"
                                  "<param id=\"0\">5, 5, 5</param><param id=\"1\">TRUE</param>"
                                  "<param id=\"3\">300</param><param id=\"4\"></param></emitter>"));
    // The guard sits behind the vector, so a fourth value (77) written past z would replace its
    // -1.
    struct
    {
        ZKUVector3 vector;
        float guard = -1.0f;
    } values;
    // Starts true so that the false read from "TRUE" shows that the variable was written.
    bool flag = true;
    unsigned char small = 0;
    float untouched = 4.0f;
    ZKRParticleParameter::List list;
    ZKRParticleParameter parameter;
    parameter.setValue("vector", 0, values.vector, 0);
    list.push_back(parameter);
    parameter.setBool("flag", 1, flag, 0);
    list.push_back(parameter);
    parameter = ZKRParticleParameter{"small", 3, ZKRParticleParameter::kTypeUnsignedChar, 0, 1, &small};
    list.push_back(parameter);
    parameter.setValue("empty", 4, untouched, 0);
    list.push_back(parameter);
    ZKRParticleParameter::loadList(list, document.getFirstChild());
    EXPECT_EQ(values.vector.x, 1.0f);
    EXPECT_EQ(values.vector.y, 2.5f);
    EXPECT_EQ(values.vector.z, 0.0f);
    EXPECT_EQ(values.guard, -1.0f) << "values past the count are not read";
    EXPECT_FALSE(flag) << "only \"true\" and \"1\" are true";
    // 300 does not fit in eight bits and wraps: 300 - 256 = 44.
    EXPECT_EQ(small, 44);
    EXPECT_EQ(untouched, 4.0f) << "a param with no text is not accepted";
}

TEST(ZKRTrashAnimTest, EvaluatingAveragesTheCurveOverTheStepAndLoopsOrFinishes)
{
    ZKRTrashAnim looped("birthrate");
    looped.setLooped(true);
    looped.appendKey({0.0f, 1.0f});
    looped.appendKey({10.0f, 2.0f});
    looped.reset();
    looped.evaluate(0.5f);
    // A key's time is the length of the segment leading to it. The curve stays at 0 for one
    // second, then climbs to 10 over two. The step from 0.5 to 1.5 covers only the first half
    // second of the climb, from 0 to 2.5, so its area is 0.5 * 2.5 / 2 = 0.625.
    EXPECT_FLOAT_EQ(looped.evaluate(1.0f), 0.625f);
    EXPECT_FLOAT_EQ(looped.getCurrentTime(), 1.5f);
    looped.evaluate(2.0f);
    EXPECT_FLOAT_EQ(looped.getCurrentTime(), 0.5f) << "3.5 wraps modulo the length 3";
    EXPECT_FALSE(looped.isFinished());
    float const longStep = looped.evaluate(3000.0f);
    EXPECT_NEAR(longStep, (1.0f * 0.0f + 2.0f * 5.0f) / 3.0f, 1e-2f) << "a long step averages whole cycles";

    ZKRTrashAnim once("birthrate");
    once.appendKey({10.0f, 1.0f});
    once.appendKey({20.0f, 0.0f});
    once.appendKey({20.0f, 1.0f});
    once.reset();
    // One second at 10 and half a second at 20 give 20 / 1.5.
    EXPECT_FLOAT_EQ(once.evaluate(1.5f), 40.0f / 3.0f) << "a zero-length segment acts as a step";
    // Only half a second of curve is left, and the average is taken over that part; dividing by
    // the whole step would give 10.
    EXPECT_FLOAT_EQ(once.evaluate(1.0f), 20.0f);
    EXPECT_TRUE(once.isFinished());
    EXPECT_EQ(once.evaluate(1.0f), 0.0f);
}

TEST(ZKRTrashAnimTest, FilesWithNegativeKeyTimesAreRefusedWithAReport)
{
    RecordingErrorHandler errors;
    ZKRParticleErrors::setHandler(&errors);
    ZKUXMLDocument document;
    ASSERT_TRUE(document.loadData("<emitter><birthrate looped=\"true\"><key time=\"1\" value=\"3\"/>"
                                  "<key time=\"-2\" value=\"4\"/></birthrate></emitter>"));
    ZKRTrashAnim animation("birthrate");
    animation.appendKey({5.0f, 1.0f});
    EXPECT_FALSE(animation.readFromXML(document.getFirstChild(), ZKStringToken("birthrate")));
    // Unset before the ASSERT below, which leaves the test on failure and would otherwise keep a
    // pointer to a destroyed local.
    ZKRParticleErrors::setHandler(nullptr);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("birthrate"), std::string::npos);
    animation.reset();
    // The refused element says looped and its first key is valid, so this and the value below show
    // that nothing was partly taken over.
    EXPECT_FALSE(animation.isLooped());
    EXPECT_EQ(animation.evaluate(0.5f), 5.0f) << "the animation keeps its keys";

    ZKUXMLDocument written;
    animation.writeToXML(&written, ZKStringToken("birthrate"));
    ZKRTrashAnim read("birthrate");
    EXPECT_TRUE(read.readFromXML(&written, ZKStringToken("birthrate")));
    EXPECT_EQ(read.evaluate(0.5f), 5.0f);
}
