/*
 * Draws a number, formats it into a text ID and lets the UI text builder fill in the name.
 */
#include "game/animal/QXNamer.h"

#include "core/math/IZKURandom.h"
#include "core/string/ZKStringToken.h"
#include "ui/ZKUILocIDBuilder.h"

#include <cstdio>

ZKUnicodeString QXNamer::getRandomName(ZKUnicodeString const&)
{
    // 1 to 99: there is no adjective 0 or 100.
    int const adjective = mRandom.getRandomInteger(1, 100);
    // Seven letters, two digits and the terminator take 10 of the 16 bytes; 7 becomes "AN_ADJ_07".
    char locID[16];
    std::snprintf(locID, sizeof locID, "AN_ADJ_%02d", adjective);
    ZKUnicodeString name;
    ZKUILocIDBuilder::buildUIStringForLocID(ZKStringToken(locID), name);
    return name;
}
