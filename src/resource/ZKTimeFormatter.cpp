/*
 * Splits a millisecond count by whole divisions, dropping the fraction: 3909999 gives 3909
 * seconds, 65 minutes and 1 hour, printed as 1:05:09.
 */
#include "resource/ZKTimeFormatter.h"

#include "core/string/ZKString.h"

void ZKTimeFormatter::formatTime(unsigned int milliseconds, ZKString& out) const
{
    unsigned int const seconds = milliseconds / 1000;
    unsigned int const minutes = seconds / 60;
    unsigned int const hours = minutes / 60;
    out.printf("%u:%.2u:%.2u", hours, minutes - 60 * hours, seconds - 60 * minutes);
}
