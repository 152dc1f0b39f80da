/*
 * Has each calculator write its own part, then joins them with a slash: "3" and "10" give "3/10".
 */
#include "game/setting/economy/QXRationalStatCalculator.h"

#include "core/string/ZKStaticString.h"

void QXRationalStatCalculator::outputStatText(ZKString& text)
{
    ZKStaticString<128> numerator;
    ZKStaticString<128> denominator;
    mNumerator->outputStatText(numerator);
    mDenominator->outputStatText(denominator);
    ZKStaticString<128> line;
    line.printf("%s/%s", numerator.c_str(), denominator.c_str());
    text = line;
}
