#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/setting/economy/QXSpecialStatType.h"
#include "game/setting/economy/QXStat.h"

#include <array>
#include <memory>

class IQXStatHandler;
class IZKErrorHandler;
class IZKPropertyMap;
class QXStatCalculatorFactory;

// The statistics of one screen: five special stats, which a derived source sets, and a list read
// from its stat data: every "StatList" vector of maps with "TitleLocID", "PropertyKey" and
// "DataSource". A stat whose key or data source is not one the game knows is skipped, reported.
class QXStatSource
{
public:
    QXStatSource(QXStatCalculatorFactory const& calculators, IZKErrorHandler& errors)
        : mCalculators(calculators), mErrors(errors)
    {
    }
    virtual ~QXStatSource() = default;
    QXStatSource(QXStatSource const&) = delete;
    QXStatSource& operator=(QXStatSource const&) = delete;

    virtual void outputSpecialStats(IQXStatHandler& handler);
    virtual void outputStats(IQXStatHandler& handler);
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getStatData() const = 0;

protected:
    // Owns calculator; a null calculator leaves the stat unset.
    void setSpecialStat(QXSpecialStatType type, char const* locID, IQXStatCalculator* calculator);
    QXStatCalculatorFactory const& getCalculators() const { return mCalculators; }

private:
    void outputStat(IZKPropertyMap const& map, IQXStatHandler& handler);

    std::array<std::unique_ptr<QXStat>, kSpecialStatCount> mSpecialStats;
    QXStatCalculatorFactory const& mCalculators;
    IZKErrorHandler& mErrors;
};
