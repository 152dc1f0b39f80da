#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"
#include "resource/IZKPlayTime.h"

class IZKCurrentSettingPropertyMapFetcher;
class IZKTimeProvider;

// Counts the time played from the clock, in total and per animal family of the settings visited,
// and saves both into a property map. The visit of the active family is added to its count when
// the setting is deactivated.
class ZKPlayTime : public ZKUListener, public IZKPlayTime, public IZKPropertyMapSerializable
{
public:
    // Save files older than this hold no play time.
    static constexpr unsigned int kFirstFileVersionWithPlayTime = 8;

    ZKPlayTime(IZKUMessageHandler& handler, IZKTimeProvider const& clock,
               IZKCurrentSettingPropertyMapFetcher const& settings);
    ~ZKPlayTime() override;

    // Starts again from zero with no families.
    void reset();

    unsigned int getTotalPlayTime() const override;
    unsigned int getSessionPlayTime() const override;
    void processMessage(ZKUMessage const& message) override;
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    void handleSettingActivated();
    void handleSettingDeactivated();
    unsigned int* findFamily(ZKStringToken const& family);

    IZKTimeProvider const& mClock;
    IZKCurrentSettingPropertyMapFetcher const& mSettings;
    unsigned int mTotalMark = 0;
    unsigned int mVisitStart = 0;
    unsigned int mTotal = 0;
    // The family's name rather than a pointer into the list, which moves as families are added.
    ZKStringToken mCurrentFamily;
    bool mInFamily = false;
    ZKUMapImpl<ZKStringToken, unsigned int, kAllocBucketGeneral> mFamilyTimes;
};
