#pragma once
#include "game/setting/economy/IQXStatCalculator.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"

class IZKDataSourceContainer;

// A game-state variable of a data source, as an int; nothing is written while the source does not
// exist.
class QXDataSourceStatCalculator final : public IQXStatCalculator
{
public:
    QXDataSourceStatCalculator(IZKDataSourceContainer const& sources, ZKPropertyKey const& key,
                               ZKDataSourceType source)
        : mSources(sources), mKey(key), mSource(source)
    {
    }

    void outputStatText(ZKString& text) override;

private:
    IZKDataSourceContainer const& mSources;
    ZKPropertyKey mKey;
    ZKDataSourceType mSource;
};
