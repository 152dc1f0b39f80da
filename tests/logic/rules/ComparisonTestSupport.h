/*
 * Gives comparison tests control over time and answers. The fixture's timekeeper reads a clock
 * that the test moves by hand, and descriptions are put together as property maps, either single
 * or collected in a group's list. A scripted comparison stands in for real ones and records when
 * it was asked, reset and deleted.
 */
#pragma once
// Descriptions, a manual game clock and a scripted comparison for the comparison tests.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKComparisonFactoryTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"

#include <string>
#include <vector>

class ManualClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

// Answers from a script (the last answer repeats) and logs its name on every check.
class ScriptedComparison final : public IZKComparison
{
public:
    ScriptedComparison(std::string& log, char name, std::vector<bool> answers, int* deletions = nullptr)
        : mLog(log), mName(name), mAnswers(std::move(answers)), mpDeletions(deletions)
    {
    }
    // The optional counter lets a test see that an owner deleted the comparison, and how often; it
    // must outlive the object.
    ~ScriptedComparison() override
    {
        if (mpDeletions != nullptr)
        {
            ++*mpDeletions;
        }
    }
    bool compare() override
    {
        mLog += mName;
        // With answers {true, false} the first check gives true and all later ones false. The
        // script needs at least one answer, since the last index is size minus one.
        bool const answer = mAnswers[mNext < mAnswers.size() ? mNext : mAnswers.size() - 1];
        ++mNext;
        return answer;
    }
    // Only logged: the script goes on from where it was and does not start again.
    void reset() override { mLog += 'r'; }

private:
    std::string& mLog;
    char mName;
    std::vector<bool> mAnswers;
    int* mpDeletions;
    std::size_t mNext = 0;
};

class ComparisonTest : public PropertyMapTest
{
protected:
    // Advances the game clock by ms: the keeper follows at most 100 ms a frame.
    void advance(unsigned int ms)
    {
        // Long spans are cut into frames the keeper will follow: 250 becomes 100, 100 and 50. Zero
        // makes no update at all.
        while (ms > 0)
        {
            unsigned int const step = ms < 100 ? ms : 100;
            mClock.now += step;
            mTime.update();
            ms -= step;
        }
    }
    ZKURefCountedPtr<IZKPropertyMap> describe(ZKComparisonFactoryTypes::eFactoryTypes type) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kComparisonTypeToken, type, kAllocBucketGeneral);
        return description;
    }
    static void addToList(IZKPropertyMap& group, ZKURefCountedPtr<IZKPropertyMap> const& member)
    {
        // The first member creates the list in the group; later members find it there and are
        // added behind it.
        ZKURefCountedPtr<IZKPropertyVector> list = group.getPropertyVector(kComparisonListToken);
        if (!list)
        {
            list = ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector);
            group.setProperty(kComparisonListToken, list, kAllocBucketGeneral);
        }
        list->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kAllocBucketGeneral, member));
    }

    ManualClock mClock;
    ZKUTimekeeper mTime{mClock, 0};
};
