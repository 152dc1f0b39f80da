#pragma once
#include "game/setting/economy/IQXStatCalculator.h"

class IZKPlayTime;
class IZKTimeFormatter;

// The time played, in total or in this session, as the formatter writes it.
class QXPlayTimeStatCalculator final : public IQXStatCalculator
{
public:
    QXPlayTimeStatCalculator(IZKPlayTime const& playTime, IZKTimeFormatter const& formatter, bool total)
        : mPlayTime(playTime), mFormatter(formatter), mTotal(total)
    {
    }

    void outputStatText(ZKString& text) override;

private:
    IZKPlayTime const& mPlayTime;
    IZKTimeFormatter const& mFormatter;
    bool mTotal;
};
