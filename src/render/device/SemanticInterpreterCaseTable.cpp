/*
 * Maps numbers from an effect file to GX values through a table sized by the derived class. The
 * constructor fills it with the default, reading replaces single entries, and derived classes call
 * lookUp when they interpret a parameter.
 */
#include "render/device/SemanticInterpreterCaseTable.h"

#include "core/string/StringToEnumConverter.h"

SemanticInterpreterCaseTable::SemanticInterpreterCaseTable(StringToEnumConverter const& converter,
                                                           unsigned int size, char const* setting,
                                                           int defaultIndex, char const* defaultKeyword)
    : ISemanticInterpreter(converter), mTable(size, converter.convertStringToEnum(defaultKeyword)),
      mSetting(setting), mDefaultIndex(defaultIndex), mDefaultKeyword(defaultKeyword)
{
}

void SemanticInterpreterCaseTable::readSemanticInterpretationData(ZKUXMLNode const* element)
{
    ZKStringToken const val("val");
    forEachCase(element,
                [&](ZKUXMLNode const& theCase, ZKUXMLNode const* setting, std::string const& name)
                {
                    // A case without "val" fills the entry at the default index. Indices outside
                    // the table are dropped; with 11 entries, 0 to 10 are accepted.
                    int const index = theCase.getAttrInt(val, mDefaultIndex);
                    if (name == mSetting && index >= 0 && static_cast<unsigned int>(index) < mTable.size())
                    {
                        mTable[index] = readAttrEnum(setting, val, mDefaultKeyword);
                    }
                });
}

bool SemanticInterpreterCaseTable::lookUp(unsigned int& entry) const
{
    unsigned int const value = readWord();
    if (value >= mTable.size())
    {
        // The entry is left unset here, so callers must test the result before using it.
        return false;
    }
    entry = mTable[value];
    return true;
}
