/*
 * Compares the flowing map with a configured expectation by walking the expected properties and
 * checking each against the flowing map. A small visitor wraps the library's compare visitor to
 * learn which key broke the match, which goes to the log with the outcome.
 */
#include "logic/gamestate/ZKACompareDataOperatorComponent.h"

#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKUPropertyMapCompareVisitor.h"

namespace
{
// The compare visitor, remembering the key at which the match failed.
class FirstMismatchVisitor final : public IZKPropertyVisitor
{
public:
    explicit FirstMismatchVisitor(IZKPropertyMap const& other) : mCompare(other) {}

    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override
    {
        // The state before and after the call is compared to catch the moment the match breaks. If
        // the second and fourth keys differ, only the second is kept, because the match is already
        // lost at the fourth.
        bool const matchedBefore = mCompare.didMapsMatch();
        mCompare.handleProperty(key, type, value);
        if (matchedBefore && !mCompare.didMapsMatch())
        {
            mMismatch = key;
        }
    }
    bool matched() const { return mCompare.didMapsMatch(); }
    // Stays a default key as long as the maps match.
    ZKPropertyKey const& mismatch() const { return mMismatch; }

private:
    ZKUPropertyMapCompareVisitor mCompare;
    ZKPropertyKey mMismatch;
};
} // namespace

ZKACompareDataOperatorComponent::ZKACompareDataOperatorComponent(IZKPropertyMap const& description,
                                                                 IZKAGameStateOperatorLogger& logger,
                                                                 ZKAOperatorComponentServices const&)
    : mLogger(logger), mExpected(description.getPropertyMapConst(kPropertyMapValueToken))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKACompareDataOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                         IZKGameStateTracker&)
{
    if (!map)
    {
        return nullptr;
    }
    FirstMismatchVisitor visitor(*map);
    if (mExpected)
    {
        // The direction matters: walking the expectation ignores extra properties of the flowing
        // map, whereas walking the flowing map would bring them into the comparison.
        mExpected->acceptPropertyVisitor(visitor);
    }
    mLogger.appendCompareDataMessage(visitor.matched(), visitor.mismatch());
    return visitor.matched() ? map : nullptr;
}
