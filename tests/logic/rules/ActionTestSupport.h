/*
 * Lets action tests read what happened from plain strings and counters. Descriptions made by the
 * fixture go through a factory into actions that write to a log owned by the test, so the order of
 * execution can be compared as text. The recording builder does the same for containers: it notes
 * each building step and hands out containers that remember how they were used. Game time moves
 * only when a test advances it.
 */
#pragma once
// Entities, a manual game clock, logging actions and a recording container builder for the action
// tests.
#include "entity/EntityTestSupport.h"
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/IZKComparisonActionContainerBuilder.h"
#include "logic/rules/IZKComparisonActionContainerBuilderFactory.h"
#include "logic/rules/IZKResettableAction.h"
#include "property/keys/ZKActionFactoryTypes.h"

#include <string>
#include <vector>

ZKPropertyKey const kLabel{ZKStringToken("Label")};

// Appends its label to the log at every execution.
class LoggingAction final : public IZKAction
{
public:
    // The log is held by reference and must outlive the action; the label is the action's own
    // copy.
    LoggingAction(std::string& log, std::string label) : mLog(log), mLabel(std::move(label)) {}
    void execute() override { mLog += mLabel; }

private:
    std::string& mLog;
    std::string mLabel;
};

// Builds a logging action labelled by the description's "Label"; nothing without one.
class LoggingActionFactory final : public IZKActionFactory
{
public:
    // Every action built here writes to this one log, so giving two factories different logs shows
    // which of them built an action.
    explicit LoggingActionFactory(std::string& log) : mLog(log) {}
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        ZKStringToken const* const label =
            description ? description->getPropertyPointerConst<ZKStringToken>(kLabel) : nullptr;
        // The caller owns the new action. A null description and one without a label both end here
        // with null.
        return label != nullptr ? new LoggingAction(mLog, label->getStr().c_str()) : nullptr;
    }

private:
    std::string& mLog;
};

// Counts executions and keeps the last exclusive flag. A reset changes neither, so a test can
// still read them afterwards.
class RecordingContainer final : public IZKResettableAction
{
public:
    void execute() override { ++executions; }
    void reset() override {}
    void setExclusive(bool value) override { exclusive = value; }

    int executions = 0;
    bool exclusive = false;
};

// Logs every call, one word each, and remembers the containers it hands out.
class RecordingBuilder final : public IZKComparisonActionContainerBuilder
{
public:
    void addComparison(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                       IZKPropertyMap& table) override
    {
        record("test", entity, *description, table);
    }
    void addAction(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                   IZKPropertyMap& table) override
    {
        record("action", entity, *description, table);
    }
    void addComparisonActionPair(unsigned long expectedPairCount) override
    {
        // The number is the count passed in, not a running index: two pairs log "pair/2 " twice.
        log += "pair/" + std::to_string(expectedPairCount) + " ";
    }
    void setComparisonActionPairName(ZKStringToken& name) override
    {
        log += std::string("name:") + name.getStr().c_str() + " ";
    }
    IZKResettableAction* getContainerAndEjectOwnership() override
    {
        log += "done ";
        // Each call makes a new container and keeps a plain pointer to it. That pointer is good
        // only while the taker keeps the container, so tests must read it before the owner goes.
        handedOut.push_back(new RecordingContainer);
        return handedOut.back();
    }

    std::string log;
    // Owned by whoever took them.
    std::vector<RecordingContainer*> handedOut;

private:
    // Writes one word per call: label "t" for entity 9 with the expected table gives "test:t@9 ".
    // Without a label it is "test:@9 ", and a different table adds "(other table)" before the
    // space. Tables are compared by address, not by content.
    void record(char const* what, ZKEntityHandle const& entity, IZKPropertyMap const& description,
                IZKPropertyMap const& table)
    {
        ZKStringToken const* const label = description.getPropertyPointerConst<ZKStringToken>(kLabel);
        log += std::string(what) + ":" + (label != nullptr ? label->getStr().c_str() : "") + "@" +
               std::to_string(entity.getGUID()) + (&table == expectedTable ? "" : "(other table)") + " ";
    }

public:
    // Must be set before building: while it is null no table can match, and each test or action is
    // logged with "(other table)".
    IZKPropertyMap const* expectedTable = nullptr;
};

class RecordingBuilderFactory final : public IZKComparisonActionContainerBuilderFactory
{
public:
    IZKComparisonActionContainerBuilder* create() override
    {
        ++created;
        // The same builder is returned every time, so its log and its containers add up over
        // several creations.
        return &builder;
    }
    void destroy(IZKComparisonActionContainerBuilder& given) override
    {
        // A foreign builder counts 100, so it cannot pass for a proper return: one of each gives
        // 101, never 2.
        destroyed += &given == &builder ? 1 : 100;
    }

    RecordingBuilder builder;
    int created = 0;
    int destroyed = 0;
};

class ActionTest : public EntityTest
{
protected:
    ZKURefCountedPtr<IZKPropertyMap> describe(ZKActionFactoryTypes::eFactoryTypes type) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kActionTypeToken, type, kAllocBucketGeneral);
        return description;
    }
    ZKURefCountedPtr<IZKPropertyMap> labelled(char const* label) const
    {
        // The type is the one under which tests register their logging factory, so a labelled
        // description can be built directly.
        ZKURefCountedPtr<IZKPropertyMap> description = describe(ZKActionFactoryTypes::kNullAction);
        description->setProperty(kLabel, ZKStringToken(label), kAllocBucketGeneral);
        return description;
    }
    // The type is not derived from T; the caller must name the one that fits the value.
    template <class T> static void append(IZKPropertyVector& list, ZKPropertyType type, T const& value)
    {
        list.addProperty(type,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
    }
    static ZKURefCountedPtr<IZKPropertyVector> newList()
    {
        return ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector);
    }
    // One frame of ms (at most 100: the keeper follows no more in a frame).
    void advance(unsigned int ms)
    {
        // The clock moves first, so that the update sees the new time.
        mClock.now += ms;
        mTime.update();
    }

    ManualClock mClock;
    ZKUTimekeeper mTime{mClock, 0};
};
