#pragma once
#include "core/string/ZKStringToken.h"
#include "render/device/ISemanticInterpreter.h"

#include <vector>

// A table from the effect file's own numbering of a setting to the graphics library's values,
// filled by cases: "val" is the index, the one setting of the given name its value. Entries that no
// case fills hold the setting's default keyword.
class SemanticInterpreterCaseTable : public ISemanticInterpreter
{
public:
    SemanticInterpreterCaseTable(StringToEnumConverter const& converter, unsigned int size,
                                 char const* setting, int defaultIndex, char const* defaultKeyword);

    void readSemanticInterpretationData(ZKUXMLNode const* element) override;

protected:
    // The entry of the parameter's value; false for a value outside the table.
    bool lookUp(unsigned int& entry) const;

private:
    std::vector<unsigned int> mTable;
    std::string mSetting;
    int mDefaultIndex;
    ZKStringToken mDefaultKeyword;
};
