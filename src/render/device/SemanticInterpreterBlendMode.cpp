/*
 * Holds one blend record for on and one for off, filled from the effect file's cases. Interpreting
 * picks a record by whether the parameter's value is non-zero and copies its type and logic
 * operation into the block.
 */
#include "render/device/SemanticInterpreterBlendMode.h"

#include "core/string/ZKStringToken.h"

void SemanticInterpreterBlendMode::readSemanticInterpretationData(ZKUXMLNode const* element)
{
    ZKStringToken const val("val");
    forEachCase(element,
                [&](ZKUXMLNode const& theCase, ZKUXMLNode const* setting, std::string const& name)
                {
                    // A case without "val" belongs to the off record. Each setting fills one
                    // field, so a record is built up over several calls.
                    RALGraphicsParametersWii::BlendMode& record =
                        theCase.getAttrBoolean(val, false) ? mOn : mOff;
                    if (name == "BLENDTYPE")
                    {
                        record.type = readAttrEnum(setting, val, "GX_BM_NONE");
                    }
                    else if (name == "BLENDSRC")
                    {
                        record.srcFactor = readAttrEnum(setting, val, "GX_BL_SRCALPHA");
                    }
                    else if (name == "BLENDDST")
                    {
                        record.dstFactor = readAttrEnum(setting, val, "GX_BL_INVSRCALPHA");
                    }
                    else if (name == "BLENDOP")
                    {
                        record.logicOp = readAttrEnum(setting, val, "GX_LO_CLEAR");
                    }
                });
}

void SemanticInterpreterBlendMode::interpretSemantic(RALGraphicsParametersWii& block)
{
    RALGraphicsParametersWii::BlendMode const& record = readWord() != 0 ? mOn : mOff;
    // Only these two fields are copied. Assigning the whole record would overwrite factors that a
    // blend-factor interpreter has already put in the block.
    block.blend.type = record.type;
    block.blend.logicOp = record.logicOp;
}
