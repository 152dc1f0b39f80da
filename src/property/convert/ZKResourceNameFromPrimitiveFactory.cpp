/*
 * Turns wide text into a lower-case resource name by way of a fixed-size local buffer, which is
 * why the length is checked before the copy.
 */
#include "property/convert/ZKResourceNameFromPrimitiveFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

namespace
{
// The fixed name buffer of the resource system.
constexpr unsigned long kNameBufferUnits = 512;
} // namespace

ZKPropertyValue* ZKResourceNameFromPrimitiveFactory::create(eAllocBucket bucket,
                                                            ZKPropertyValue const& value) const
{
    ZKUnicodeString const* const text = getPayload<ZKUnicodeString>(value);
    // A text of 511 units passes and one of 512 gives null, so the copy below stays under the
    // buffer's 512 units.
    if (text == nullptr || text->length() >= kNameBufferUnits)
    {
        return nullptr;
    }
    // The source text is const, so the case is changed in this local copy.
    ZKStaticUnicodeString<kNameBufferUnits> lower(*text);
    lower.toLower();
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKUResourceName(lower));
}
