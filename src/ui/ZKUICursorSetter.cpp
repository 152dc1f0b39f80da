/*
 * Prepares a two-element argument vector, player first and image second, and sends it to the
 * cursor layout for each new image. Only the second element changes after construction.
 */
#include "ui/ZKUICursorSetter.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/IZKGUILayout.h"

ZKUICursorSetter::ZKUICursorSetter(IZKGUILayout* layout, int player)
    : mpLayout(layout),
      mArguments(new (static_cast<eAllocBucket>(13)) ZKPropertyVector())
{
    if (mArguments)
    {
        constexpr eAllocBucket bucket = static_cast<eAllocBucket>(13);
        mArguments->addProperty(kPropertyType_int, ZKPropertyValueFactory::private_create_calledFromMacro(bucket, player));
        mArguments->addProperty(kPropertyType_unicodestring,
                                ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKUnicodeString()));
    }
}

bool ZKUICursorSetter::updateCursor(ZKUnicodeString const& imageName)
{
    // The size and element tests guard the write to index 1 below, in case the vector was not
    // fully built.
    if (mpLayout == nullptr || !mArguments || mArguments->size() < 2 || mArguments->at(1) == nullptr)
    {
        return false;
    }
    // Overwrites the stored string in place, so the next image replaces this one in the same
    // vector.
    mArguments->at(1)->get<ZKUnicodeString>() = imageName;
    mpLayout->sendCommand("setNewCursorImage", &mArguments);
    return true;
}
