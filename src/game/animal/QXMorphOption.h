#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"

// A part option of the animal-editor data (a morph package); null for no option.
class QXMorphOption
{
public:
    explicit QXMorphOption(ZKURefCountedConstPtr<IZKPropertyMap> option) : mOption(std::move(option)) {}

    // The morph target the option drives; empty without one.
    ZKStringToken getMorphName() const
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const morph =
            mOption ? mOption->getPropertyMapConst(kEditorBaseMorphToken, nullptr) : nullptr;
        return morph ? morph->getStringToken(kEditorMorphNameToken, ZKStringToken::sEmptyString)
                     : ZKStringToken::sEmptyString;
    }
    // The attachment shown while the option is chosen; empty for none.
    ZKStringToken const& getAttachmentName() const
    {
        return mOption ? mOption->getStringToken(kEditorAttachmentNameToken, ZKStringToken::sEmptyString)
                       : ZKStringToken::sEmptyString;
    }

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mOption;
};
