/*
 * Hands a screen's statistics to a handler in two groups. The special stats sit in an array
 * indexed by type, which setSpecialStat fills beforehand and outputSpecialStats walks in type
 * order. The listed stats are not stored: each outputStats call asks the derived source for its
 * map, and outputStat checks one element, then either passes on a temporary stat or reports an
 * error.
 */
#include "game/setting/economy/QXStatSource.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/IQXStatHandler.h"
#include "game/setting/economy/QXDataSourceStatCalculator.h"
#include "game/setting/economy/QXStatCalculatorFactory.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"

void QXStatSource::setSpecialStat(QXSpecialStatType type, char const* locID, IQXStatCalculator* calculator)
{
    // A stat set earlier for the same type is freed here; an unset slot is passed over on output.
    mSpecialStats[type].reset(calculator != nullptr ? new (kAllocBucketGeneral) QXStat(ZKStringToken(locID), calculator)
                                                    : nullptr);
}

void QXStatSource::outputSpecialStats(IQXStatHandler& handler)
{
    for (unsigned int type = 0; type < kSpecialStatCount; ++type)
    {
        if (mSpecialStats[type])
        {
            handler.handleSpecialStat(static_cast<QXSpecialStatType>(type), *mSpecialStats[type]);
        }
    }
}

void QXStatSource::outputStats(IQXStatHandler& handler)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getStatData();
    if (!data)
    {
        return;
    }
    IZKPropertyMap::PropertyValueList lists;
    data->getProperties(kStatListToken, lists);
    for (ZKPropertyValue const* value : lists)
    {
        auto const* const list = value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
        // The pointer tests come before size(), so a value that is no vector, or an empty
        // reference, gives zero passes.
        for (unsigned long index = 0; list != nullptr && *list && index < (*list)->size(); ++index)
        {
            ZKURefCountedPtr<IZKPropertyMap> const stat = ZKAPropertyMapList::elementMap(*(*list)->getTypeValuePair(index));
            if (stat)
            {
                outputStat(*stat, handler);
            }
        }
    }
}

void QXStatSource::outputStat(IZKPropertyMap const& map, IQXStatHandler& handler)
{
    ZKStringToken const& locID = map.getStringToken(kTitleLocIDToken, ZKStringToken::sEmptyString);
    ZKPropertyValue const& keyValue = map[kPropertyKeyToken];
    ZKPropertyKey const* const key = keyValue.tryGet<ZKPropertyKey>();
    ZKPropertyValue const& sourceValue = map[kDataSourceToken];
    int const source = sourceValue.readsAs<int>() ? sourceValue.get<int>() : kDataSourceTypeGlobal;
    // An absent key passes and becomes a default ZKPropertyKey below; only a value that is present
    // with another type fails.
    bool const keyKnown = keyValue.getBaseValue() == nullptr || key != nullptr;
    // The fallback to global above would hide a value that is present but not readable as int, so
    // that case is refused separately.
    bool const sourceKnown = source >= kDataSourceTypeGlobal && source <= kDataSourceTypeCurrentAnimal &&
                             (sourceValue.getBaseValue() == nullptr || sourceValue.readsAs<int>());
    if (!keyKnown || !sourceKnown)
    {
        ZKString text;
        text.printf("Statistics: the stat \"%s\" names %s the game does not know; it is skipped.",
                    locID.getStr().c_str(), keyKnown ? "a data source" : "a property key");
        mErrors.report(text.c_str());
        return;
    }
    // The calculator and the stat are locals, so a handler must not keep a reference to the stat
    // after handleStat returns.
    QXDataSourceStatCalculator calculator(mCalculators.getDataSources(), key != nullptr ? *key : ZKPropertyKey(),
                                          static_cast<ZKDataSourceType>(source));
    QXStat stat(locID, calculator);
    handler.handleStat(stat);
}
