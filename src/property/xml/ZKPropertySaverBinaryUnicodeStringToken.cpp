/*
 * Saves a string token in the same form as a wide string. Both methods turn the token into a
 * temporary string value and hand it to the wide-string saver, so size and bytes follow that
 * saver's rules.
 */
#include "property/xml/ZKPropertySaverBinaryUnicodeStringToken.h"

#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <memory>

namespace
{
// The token's text as a wide-string value.
std::unique_ptr<ZKPropertyValue> textOf(ZKPropertyValue const& value)
{
    return std::unique_ptr<ZKPropertyValue>(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketGeneral, value.get<ZKUnicodeStringToken>().getStr()));
}
} // namespace

void ZKPropertySaverBinaryUnicodeStringToken::saveProperty(ZKPropertyValue const& value,
                                                           unsigned char* buffer)
{
    // Owned by this call and freed on return; the saver only reads it.
    std::unique_ptr<ZKPropertyValue> const text = textOf(value);
    if (text != nullptr)
    {
        mString.saveProperty(*text, buffer);
    }
}

unsigned long
ZKPropertySaverBinaryUnicodeStringToken::calculatePropertySizeOnDisk(ZKPropertyValue const& value)
{
    std::unique_ptr<ZKPropertyValue> const text = textOf(value);
    // With a size of 0, ZKPropertySaverBinaryAsXML does not call saveProperty.
    return text != nullptr ? mString.calculatePropertySizeOnDisk(*text) : 0;
}
