#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "logic/rules/IZKComparison.h"
#include "property/value/IZKPropertyMap.h"

class ZKEntityHandle;

// Whether the last property-map message of the type since the last check held every property of
// the expected map with an equal value; a later non-matching message clears an earlier match.
// Without an expected map every message of the type matches.
class ZKPropertyMapMessageComparison final : public IZKComparison, public ZKUListener
{
public:
    static constexpr int kPriority = 10;

    // Listens from construction to destruction.
    ZKPropertyMapMessageComparison(unsigned int type, IZKUMessageHandler& bus,
                                   ZKURefCountedConstPtr<IZKPropertyMap> const& expected,
                                   ZKEntityHandle const& entity, bool targeted);

    bool compare() override;
    void reset() override { mMatched = false; }
    void processMessage(ZKUMessage const& message) override;

private:
    bool matches(ZKUMessage const& message) const;

    unsigned int mType;
    bool mMatched = false;
    ZKURefCountedConstPtr<IZKPropertyMap> mExpected;
};
