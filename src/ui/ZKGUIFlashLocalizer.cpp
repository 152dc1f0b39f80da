/*
 * Bounds the scan of the key, so a longer text is cut before translation, and leaves result
 * untouched when translateText reports that nothing was translated.
 */
#include "ui/ZKGUIFlashLocalizer.h"

bool ZKGUIFlashLocalizer::Translate(GFxWStringBuffer* result, char16_t const* key)
{
    unsigned long length = 0;
    while (length < kMaxTextLength && key[length] != u'\0')
    {
        ++length;
    }
    ZKUnicodeString in;
    in.set(key, length);
    ZKUnicodeString out;
    if (!translateText(in, out))
    {
        return false;
    }
    if (out.length() > kMaxTextLength)
    {
        out.truncate(kMaxTextLength);
    }
    result->SetString(out.c_str(), out.length());
    return true;
}
