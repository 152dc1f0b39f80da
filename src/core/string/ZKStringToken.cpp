/*
 * Gives 8-bit tokens their text comparison and their values made from booleans and numbers. Each
 * setter writes the value as text and interns it through acquire, so equal texts end in the same
 * record.
 */
#include "core/string/ZKStringToken.h"

#include <charconv>

ZKStringToken const ZKStringToken::sEmptyString;

namespace
{
// Room for any int, unsigned int or float written in full.
constexpr int kNumberTextSize = 64;
} // namespace

bool ZKStringToken::operator==(char const* text) const
{
    if (mpRecord == nullptr)
    {
        return text == nullptr || text[0] == 0;
    }
    return text != nullptr && mpRecord->mText == text;
}

ZKString const& ZKStringToken::nullString()
{
    static ZKString const sNullString;
    return sNullString;
}

void ZKStringToken::setBoolean(bool value)
{
    acquire(value ? "true" : "false");
}

void ZKStringToken::setInt(int value)
{
    // to_chars writes no terminator; the range stops one short to leave room for it.
    char text[kNumberTextSize];
    *std::to_chars(text, text + sizeof(text) - 1, value).ptr = 0;
    acquire(text);
}

void ZKStringToken::setUInt(unsigned int value)
{
    char text[kNumberTextSize];
    *std::to_chars(text, text + sizeof(text) - 1, value).ptr = 0;
    acquire(text);
}

void ZKStringToken::setFloat(float value)
{
    // The longest finite value takes 47 characters: sign, 39 digits, point and 6 decimals.
    char text[kNumberTextSize];
    *std::to_chars(text, text + sizeof(text) - 1, static_cast<double>(value), std::chars_format::fixed, 6)
         .ptr = 0;
    acquire(text);
}
