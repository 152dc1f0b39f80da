/*
 * Lets an effect parameter both fill a pipeline field and switch others. Reading resolves field
 * names through mLookup into a target and a list of settings, each tied to a case value.
 * Interpreting first copies the raw value into the target, then applies the settings whose case
 * matches, so a setting can override what the copy wrote.
 */
#include "render/device/SemanticInterpreterSelect.h"

#include "core/math/ZKUColor.h"
#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"

#include "console/OS.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool SemanticInterpreterSelect::lookUp(ZKUXMLNode const* node, char const* attribute, Field& field) const
{
    ZKString name(node->getAttr(ZKStringToken(attribute), ""));
    // Names are matched in upper case, so the file may write them in any case. An empty name fails
    // silently, an unknown one is reported.
    name.toUpper();
    if (name.length() == 0)
    {
        return false;
    }
    if (!mLookup(name.c_str(), field))
    {
        OSReport("An effect parameter names \"%s\", which is no pipeline field; it is skipped.\n", name.c_str());
        return false;
    }
    return true;
}

void SemanticInterpreterSelect::readSemanticInterpretationData(ZKUXMLNode const* element)
{
    // The result is ignored because a target is optional; interpretSemantic checks the pointer.
    lookUp(element, "target", mTarget);
    ZKStringToken const val("val");
    forEachCase(element,
                [&](ZKUXMLNode const& theCase, ZKUXMLNode const* setting, std::string const& name)
                {
                    Field field;
                    if (setting == nullptr || name != "SET" || !lookUp(setting, "semantic", field))
                    {
                        return;
                    }
                    char const* text = setting->getAttr(val, "0");
                    char* end = nullptr;
                    long const number = std::strtol(text, &end, 0);
                    // Text that is a number to its last character is used as such, with base 0
                    // accepting hexadecimal: "0x10" gives 16. Anything else is converted as a
                    // keyword.
                    unsigned int const value = end != text && *end == '\0'
                                                   ? static_cast<unsigned int>(number)
                                                   : readAttrEnum(setting, val, ZKStringToken("0"));
                    mSettings.push_back({static_cast<unsigned int>(theCase.getAttrInt(val, 0)), field, value});
                });
}

void SemanticInterpreterSelect::copyIntoTarget() const
{
    // Four bytes aimed at a float colour are expanded to the range 0 to 1, so 255 becomes 1.0 and
    // 51 becomes 0.2. A plain copy would put the bytes into the first float.
    if (mTarget.width == sizeof(ZKUColor) && mDataSize == 4)
    {
        unsigned char bytes[4];
        readValue(bytes, 4);
        ZKUColor const colour{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
        std::memcpy(mTarget.target, &colour, sizeof colour);
        return;
    }
    readValue(mTarget.target, std::min(mTarget.width, mDataSize));
}

void SemanticInterpreterSelect::interpretSemantic(RALGraphicsParametersWii&)
{
    if (mpData == nullptr)
    {
        return;
    }
    if (mTarget.target != nullptr)
    {
        copyIntoTarget();
    }
    // A one-byte value is widened by itself to be compared with the case numbers.
    unsigned int const word = mDataSize == 1 ? *static_cast<unsigned char const*>(mpData) : readWord();
    // The search goes on after a match, since one case can hold several settings; for the same
    // field the later one wins.
    for (Setting const& setting : mSettings)
    {
        if (setting.caseValue != word)
        {
            continue;
        }
        // The cast takes the low byte. On this big-endian console a one-byte memcpy from value
        // would take the high byte, 0 for small numbers.
        if (setting.field.width == 1)
        {
            *static_cast<unsigned char*>(setting.field.target) = static_cast<unsigned char>(setting.value);
        }
        else
        {
            std::memcpy(setting.field.target, &setting.value, std::min<unsigned int>(4, setting.field.width));
        }
    }
}
