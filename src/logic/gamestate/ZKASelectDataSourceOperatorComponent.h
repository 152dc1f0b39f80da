#pragma once
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryOf.h"
#include "property/keys/ZKPropKeys.h"

// Passes on the variables of the "DataSource" (default Global) itself, read-only, or null when the
// source has no tracker. CurrentAnimal is asked for as it stands. Writers after it still write the
// operator's own tracker.
class ZKASelectDataSourceOperatorComponent final : public IZKGameStateOperatorComponent
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;

    ZKASelectDataSourceOperatorComponent(IZKPropertyMap const& description,
                                         IZKAGameStateOperatorLogger& logger,
                                         ZKAOperatorComponentServices const& services)
        : mLogger(logger), mDataSources(services.dataSources),
          mSource(description.getPropertyConst<ZKDataSourceType>(kDataSourceToken, kDataSourceTypeGlobal))
    {
    }

    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const&,
                                                  IZKGameStateTracker&) override
    {
        mLogger.appendSelectDataSourceMessage(mSource);
        return mDataSources.getData(mSource);
    }

private:
    IZKAGameStateOperatorLogger& mLogger;
    IZKDataSourceContainer const& mDataSources;
    ZKDataSourceType mSource;
};

using ZKASelectDataSourceOperatorComponentFactory =
    ZKAOperatorComponentFactoryOf<ZKASelectDataSourceOperatorComponent>;
