#pragma once

// The five statistics every statistics screen shows first.
enum QXSpecialStatType : unsigned int
{
    kSpecialStatPlayTime = 0,
    kSpecialStatHearts = 1,
    kSpecialStatUnlocks = 2,
    kSpecialStatMedals = 3,
    kSpecialStatAchievements = 4,
    kSpecialStatCount = 5,
};
