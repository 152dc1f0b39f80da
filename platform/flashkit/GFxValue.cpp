/*
 * Refills a value's text in place and renders a value of whatever kind as UTF-8. The setters here
 * change the type and their own string only, and ToText goes by the type, so text left in the
 * other string is ignored.
 */
#include "flashkit/GFxValue.h"

#include "flashkit/GFxText.h"

#include <cmath>
#include <cstdio>

void GFxValue::SetString(char const* text)
{
    mType = VT_String;
    mString.assign(text ? text : "");
}

void GFxValue::SetStringW(char16_t const* text)
{
    mType = VT_StringW;
    mWide.assign(text ? text : u"");
}

std::string GFxValue::ToText() const
{
    switch (mType)
    {
    case VT_Number:
    {
        char buffer[32];
        // Whole numbers below 1e15 print in full, 1000000 rather than the 1e+06 of %g, and fit the
        // buffer.
        if (std::isfinite(mNumber) && mNumber == std::floor(mNumber) && std::fabs(mNumber) < 1e15)
        {
            std::snprintf(buffer, sizeof buffer, "%.0f", mNumber);
        }
        else
        {
            std::snprintf(buffer, sizeof buffer, "%g", mNumber);
        }
        return buffer;
    }
    case VT_Boolean:
        return mBool ? "true" : "false";
    case VT_String:
        return mString;
    case VT_StringW:
        return GFxText::ToUTF8(mWide);
    case VT_Undefined:
        break;
    }
    return std::string();
}
