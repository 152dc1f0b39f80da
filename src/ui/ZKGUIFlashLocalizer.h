#pragma once
#include "flashkit/GFxTranslator.h"
#include "ui/ZKUITextLocalizer.h"

// The text localizer as the kit's translator: every text a movie shows passes through it. Texts
// and translations are cut at kMaxTextLength characters.
class ZKGUIFlashLocalizer : public GFxTranslator, public ZKUITextLocalizer
{
public:
    static constexpr unsigned long kMaxTextLength = 1023;

    using ZKUITextLocalizer::ZKUITextLocalizer;

    // False (the kit keeps the authored text) when the key holds no token.
    bool Translate(GFxWStringBuffer* result, char16_t const* key) override;
};
