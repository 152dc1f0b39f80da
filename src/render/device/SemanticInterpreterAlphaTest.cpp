/*
 * Keeps two complete alpha-compare records and copies one into the block according to the
 * parameter's value. Reading fills the records from the effect file's cases, and interpreting also
 * stores the on/off state that AlphaTestEnabled reports.
 */
#include "render/device/SemanticInterpreterAlphaTest.h"

#include "core/string/ZKStringToken.h"

void SemanticInterpreterAlphaTest::readSemanticInterpretationData(ZKUXMLNode const* element)
{
    ZKStringToken const val("val");
    forEachCase(element,
                [&](ZKUXMLNode const& theCase, ZKUXMLNode const* setting, std::string const& name)
                {
                    bool const enabled = theCase.getAttrBoolean(val, false);
                    // A case may come without a setting; it still counts for zBeforeTexture below.
                    if (setting != nullptr)
                    {
                        readAlphaTestCaseData(setting, name, enabled ? mEnabled : mDisabled);
                    }
                    mEnabled.zBeforeTexture = enabled;
                });
}

// Fills one field by the setting's name; other names are ignored. A missing reference value
// becomes 255, a missing function GX_ALWAYS.
void SemanticInterpreterAlphaTest::readAlphaTestCaseData(ZKUXMLNode const* setting, std::string const& name,
                                                         RALGraphicsParametersWii::AlphaCompare& record) const
{
    ZKStringToken const val("val");
    if (name == "COMP0")
    {
        record.comp0 = readAttrEnum(setting, val, "GX_ALWAYS");
    }
    else if (name == "OP")
    {
        record.op = readAttrEnum(setting, val, "GX_AOP_AND");
    }
    else if (name == "REF0")
    {
        record.ref0 = static_cast<u8>(setting->getAttrInt(val, 255));
    }
    else if (name == "COMP1")
    {
        record.comp1 = readAttrEnum(setting, val, "GX_ALWAYS");
    }
    else if (name == "REF1")
    {
        record.ref1 = static_cast<u8>(setting->getAttrInt(val, 255));
    }
}

void SemanticInterpreterAlphaTest::interpretSemantic(RALGraphicsParametersWii& block)
{
    mAlphaTestEnabled = readWord() != 0;
    // Overwrites the whole record, so interpreters that refine single fields must run afterwards.
    block.alphaCompare = mAlphaTestEnabled ? mEnabled : mDisabled;
}
