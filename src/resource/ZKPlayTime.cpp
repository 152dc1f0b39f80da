/*
 * Keeps play time as clock marks plus stored counts, so nothing has to tick. The total is mTotal
 * plus the time since mTotalMark. Messages drive the visits: activation sets mVisitStart and picks
 * the family, and deactivation adds the length of the visit to that family's entry. Saving folds
 * the running time into mTotal, while loading resets everything before it fills in the stored
 * counts.
 */
#include "resource/ZKPlayTime.h"

#include "core/math/IZKTimeProvider.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

ZKPlayTime::ZKPlayTime(IZKUMessageHandler& handler, IZKTimeProvider const& clock,
                       IZKCurrentSettingPropertyMapFetcher const& settings)
    : ZKUListener(handler), mClock(clock), mSettings(settings)
{
    // The marks are set before subscribing, so a message cannot meet them unset.
    reset();
    handler.subscribeToMessage(ZKAMsg::SettingActivated, this);
    handler.subscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

ZKPlayTime::~ZKPlayTime() = default;

void ZKPlayTime::reset()
{
    unsigned int const now = mClock.getCurrentTime();
    mVisitStart = now;
    mTotalMark = now;
    mTotal = 0;
    mInFamily = false;
    mFamilyTimes.clear();
}

unsigned int ZKPlayTime::getTotalPlayTime() const
{
    // Unsigned subtraction stays right when the clock wraps once: with 32 bits, a mark of
    // 4294967290 and a clock of 5 give 11.
    return mTotal + (mClock.getCurrentTime() - mTotalMark);
}

unsigned int ZKPlayTime::getSessionPlayTime() const
{
    unsigned int family = 0;
    if (mInFamily)
    {
        // The stored count does not include the running visit yet, so adding the two counts
        // nothing twice. With 300 stored and a visit of 40 so far, the result is 340.
        auto const found = mFamilyTimes.find(mCurrentFamily);
        family = found != mFamilyTimes.end() ? found->value : 0;
    }
    return (mClock.getCurrentTime() - mVisitStart) + family;
}

void ZKPlayTime::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        handleSettingActivated();
    }
    else if (message.getTypeId() == ZKAMsg::SettingDeactivated)
    {
        handleSettingDeactivated();
    }
}

void ZKPlayTime::handleSettingActivated()
{
    mVisitStart = mClock.getCurrentTime();
    // Cleared first, so that a setting without a family leaves no earlier family marked as active.
    mInFamily = false;
    ZKURefCountedConstPtr<IZKPropertyMap> const setting = mSettings.getSettingData();
    ZKStringToken const family =
        setting ? setting->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString) : ZKStringToken();
    if (family.getStr().empty())
    {
        return;
    }
    // A first visit needs an entry at zero for deactivation to add to; a known family keeps the
    // count it has.
    if (mFamilyTimes.find(family) == mFamilyTimes.end())
    {
        mFamilyTimes.insert(family, 0, true);
    }
    mCurrentFamily = family;
    mInFamily = true;
}

void ZKPlayTime::handleSettingDeactivated()
{
    if (mInFamily)
    {
        auto const found = mFamilyTimes.find(mCurrentFamily);
        if (found != mFamilyTimes.end())
        {
            found->value += mClock.getCurrentTime() - mVisitStart;
        }
    }
    // With the flag cleared, a second deactivation in a row does not add the same visit again.
    mInFamily = false;
}

void ZKPlayTime::saveToPropertyMap(IZKPropertyMap& map)
{
    // The elapsed time moves into mTotal and the mark moves up with it; without the new mark, the
    // next reading would count that time twice.
    mTotal += mClock.getCurrentTime() - mTotalMark;
    mTotalMark = mClock.getCurrentTime();
    map.setProperty(kTimeInMsToken, mTotal, kAllocBucketLoading);

    ZKURefCountedPtr<IZKPropertyVector> const families(new (kAllocBucketFrame)
                                                           ZKPropertyVector(mFamilyTimes.size()));
    if (!families)
    {
        // The total is already in the map, so a failure here leaves out only the family counts.
        return;
    }
    for (auto const& entry : mFamilyTimes)
    {
        ZKURefCountedPtr<IZKPropertyMap> const family(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketFrame));
        ZKPropertyValue* const value =
            family ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, family)
                   : nullptr;
        // A family whose map or value could not be made is left out, and the rest are still saved.
        if (value == nullptr)
        {
            continue;
        }
        family->setProperty(kAnimalFamilyToken, entry.key, kAllocBucketLoading);
        family->setProperty(kTimeInMsToken, entry.value, kAllocBucketLoading);
        families->addProperty(kPropertyType_propertymap, value);
    }
    map.setProperty(kPropertyVectorValueToken, families, kAllocBucketLoading);
}

void ZKPlayTime::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    reset();
    // Version 7 stops here with all counts at zero; version 8 is the first to be read.
    if (version < kFirstFileVersionWithPlayTime)
    {
        return;
    }
    // The reset set the mark to now, so counting goes on from the loaded value: 60000 loaded reads
    // 60500 after 500 more on the clock.
    mTotal = map.getUnsignedInt(kTimeInMsToken, 0);
    ZKURefCountedPtr<IZKPropertyVector> const families =
        map.getPropertyVector(kPropertyVectorValueToken, ZKURefCountedPtr<IZKPropertyVector>());
    if (!families)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *families)
    {
        ZKURefCountedPtr<IZKPropertyMap> const family(*element.value);
        if (!family)
        {
            continue;
        }
        // Appended unsorted: a family named twice keeps its later count.
        mFamilyTimes.insert(family->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString),
                            family->getUnsignedInt(kTimeInMsToken, 0), false);
    }
    // The entries were appended without sorting, so the list is put in order once, after the last
    // one.
    mFamilyTimes.sort();
}
