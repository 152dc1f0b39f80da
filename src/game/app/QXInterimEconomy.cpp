/*
 * Loads the two economy data files and builds the progress managers from them. The rank map goes
 * straight to the rank container manager while the members are constructed; the unlock map is read
 * afterwards in the constructor body, where each listed vector is given to the unlock manager and
 * the new-item manager alike. A file that cannot be read is reported and leaves its part empty,
 * and construction goes on. The describe method reads the resulting state back as one line of
 * text.
 */
#include "game/app/QXInterimEconomy.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/IZKUnlockableHandler.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

namespace
{
ZKURefCountedConstPtr<IZKPropertyMap> loadMap(IZKUResourceManager& resources, char16_t const* name,
                                              IZKErrorHandler& errors)
{
    // A failed load is reported here, and the null map is still returned, so callers must test it
    // before use.
    ZKURefCountedConstPtr<IZKPropertyMap> const map =
        resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(name), true, kResourceTypePMap);
    if (!map)
    {
        ZKString text;
        text.convert(name);
        ZKString line;
        line.printf("The economy data %s could not be read.", text.c_str());
        errors.report(line.c_str());
    }
    return map;
}

// Appends "id (locked), " or "id (open), " for each unlockable.
class UnlockableNames : public IZKUnlockableHandler
{
public:
    void handleUnlockable(IZKUnlockable const& unlockable) override
    {
        text.append(unlockable.getID().getToken().getStr().c_str());
        text.append(unlockable.isUnlocked() ? " (open), " : " (locked), ");
    }
    ZKString text;
};

// Each entry is appended with a trailing ", ", so the last two characters are surplus: "A
// (locked), " has 12 characters and is cut to the 10 of "A (locked)". An empty list has nothing to
// cut.
void dropLastSeparator(ZKString& text)
{
    if (text.length() >= 2)
    {
        text.truncate(text.length() - 2);
    }
}
} // namespace

QXInterimEconomy::QXInterimEconomy(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                   ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors)
    : mRankData(loadMap(resources, u"Economy/ExhibitRanks.xml", errors)), mRanks(mRankData, errors),
      mUnlocks(bus, tokenConstants, errors), mNewItems(errors), mNewUnlocks(mNewItems, bus),
      mTokens(mNewItems, ZKIdentifier(ZKStringToken("TokenUnlock")),
              ZKPropertyKey(ZKStringToken("TokenUnlockQuantity")), 0, errors),
      mErrors(errors)
{
    // This runs in the body because it needs mUnlocks, mNewItems and mErrors, which are all
    // constructed by then.
    loadUnlockData(resources);
}

void QXInterimEconomy::loadUnlockData(IZKUResourceManager& resources)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = loadMap(resources, u"Economy/UnlockData.xml", mErrors);
    // The unlock data is indirect: this vector holds property keys, and each key names another
    // vector in the same map. Missing data and a missing key list both end in a null here, and
    // nothing is added.
    ZKURefCountedPtr<IZKPropertyVector> const keys =
        data ? data->getPropertyVector(kPropertyKeysToken, nullptr) : nullptr;
    if (!keys)
    {
        return;
    }
    for (PropertyTypeValuePair const& key : *keys)
    {
        // An element that is not a property key gives a null name and takes the same path as a key
        // without a vector: it is reported and the loop goes on to the next one.
        ZKPropertyKey const* const name = key.value->tryGet<ZKPropertyKey>();
        ZKURefCountedPtr<IZKPropertyVector> const entries =
            name != nullptr ? data->getPropertyVector(*name, nullptr) : nullptr;
        if (!entries)
        {
            mErrors.report("An unlock data key that names no list of unlockables is skipped.");
            continue;
        }
        mUnlocks.addUnlockableData(entries);
        mNewItems.addNewData(entries);
    }
}

ZKString QXInterimEconomy::describe() const
{
    UnlockableNames unlockables;
    mUnlocks.outputUnlockables(unlockables);
    dropLastSeparator(unlockables.text);
    ZKString ladders;
    // The ladder ids come from the rank data and their sizes from mRanks. Without rank data the
    // list stays empty and the line is still produced.
    ZKURefCountedPtr<IZKPropertyVector> const specific =
        mRankData ? mRankData->getPropertyVector(kSpecificRankDataToken, nullptr) : nullptr;
    if (specific)
    {
        for (PropertyTypeValuePair const& element : *specific)
        {
            ZKURefCountedPtr<IZKPropertyMap> const ladder = ZKAPropertyMapList::elementMap(element);
            if (!ladder)
            {
                continue;
            }
            // A ladder without an identifier is still listed, under the invalid identifier.
            ZKIdentifier const id =
                ladder->getPropertyConst<ZKIdentifier>(kIdentifierToken, ZKIdentifier::sInvalidIdentifier);
            ZKString entry;
            entry.printf("%s (%lu ranks), ", id.getToken().getStr().c_str(),
                         mRanks.getRankContainer(id).size());
            ladders.append(entry.c_str());
        }
    }
    dropLastSeparator(ladders);
    ZKString line;
    line.printf("Economy: tokens %u; unlockables %s; rank ladders %s", mTokens.getCurrent(),
                unlockables.text.c_str(), ladders.c_str());
    return line;
}
