#pragma once
#include "flashkit/GFxState.h"

#include <string>

// The text a translator hands back.
class GFxWStringBuffer
{
public:
    void SetString(char16_t const* text, std::size_t length) { mText.assign(text, length); }
    std::u16string const& GetString() const { return mText; }

private:
    std::u16string mText;
};

// Translates every text a movie shows, as the text is set. False keeps the authored text.
class GFxTranslator : public GFxState
{
public:
    GFxTranslator() : GFxState(State_Translator) {}
    virtual unsigned GetCaps() const { return 0; }
    virtual bool Translate(GFxWStringBuffer* result, char16_t const* key) = 0;
};
