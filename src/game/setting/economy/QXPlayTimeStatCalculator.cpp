/*
 * Picks total or session time by the constructor's flag, reading it afresh on each call.
 */
#include "game/setting/economy/QXPlayTimeStatCalculator.h"

#include "resource/IZKPlayTime.h"
#include "resource/IZKTimeFormatter.h"

void QXPlayTimeStatCalculator::outputStatText(ZKString& text)
{
    mFormatter.formatTime(mTotal ? mPlayTime.getTotalPlayTime() : mPlayTime.getSessionPlayTime(), text);
}
