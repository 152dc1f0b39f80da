/*
 * Prints one integer of a data source as decimal text, 0 when the key is missing.
 */
#include "game/setting/economy/QXDataSourceStatCalculator.h"

#include "core/string/ZKString.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "property/value/IZKPropertyMap.h"

void QXDataSourceStatCalculator::outputStatText(ZKString& text)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mSources.getData(mSource);
    if (data)
    {
        text.printf("%d", data->getInt(mKey, 0));
    }
}
