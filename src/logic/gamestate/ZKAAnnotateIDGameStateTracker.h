#pragma once
#include "logic/gamestate/IZKGameStateTracker.h"

// Wraps a tracker for the span of one component run so that every change made through it first
// sets the ID key to the ID (unsigned) in the wrapped tracker: a counter change then carries which
// entity made it. Everything else passes through.
class ZKAAnnotateIDGameStateTracker final : public IZKGameStateTracker
{
public:
    ZKAAnnotateIDGameStateTracker(IZKGameStateTracker& tracker, ZKPropertyKey const& idKey, unsigned int id)
        : mTracker(tracker), mIDKey(idKey), mID(id)
    {
    }

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override
    {
        mTracker.loadFromPropertyMap(map, version);
    }
    void saveToPropertyMap(IZKPropertyMap& map) override { mTracker.saveToPropertyMap(map); }
    ZKURefCountedConstPtr<IZKPropertyMap> getGameStateVariables() const override
    {
        return mTracker.getGameStateVariables();
    }
    void addOperator(IZKGameStateOperator* op) override { mTracker.addOperator(op); }
    void setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value) override;
    using IZKGameStateTracker::setVariable;
    ZKURefCountedPtr<IZKPropertyMap> getNonConstGameStateVariables() override
    {
        return mTracker.getNonConstGameStateVariables();
    }
    void variableUpdated(ZKPropertyKey const& key) override;

private:
    IZKGameStateTracker& mTracker;
    ZKPropertyKey mIDKey;
    unsigned int mID;
};
