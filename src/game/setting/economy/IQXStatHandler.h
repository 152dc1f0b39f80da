#pragma once
#include "game/setting/economy/QXSpecialStatType.h"

class IQXStat;

// Receives the statistics a stat source puts out: the screen that shows them.
class IQXStatHandler
{
public:
    virtual ~IQXStatHandler() = default;
    virtual void handleStat(IQXStat& stat) = 0;
    virtual void handleSpecialStat(QXSpecialStatType type, IQXStat& stat) = 0;
};
