#pragma once
#include "render/device/ISemanticInterpreter.h"

// Alpha testing on or off: each state has its own alpha-compare settings from the file's cases.
class SemanticInterpreterAlphaTest : public ISemanticInterpreter
{
public:
    using ISemanticInterpreter::ISemanticInterpreter;

    void interpretSemantic(RALGraphicsParametersWii& block) override;
    // Cases select the state by "val" ("1" or "true": enabled); the enabled settings test depth
    // before texturing exactly when the last case read was the enabled one.
    void readSemanticInterpretationData(ZKUXMLNode const* element) override;
    // Whether the last interpreted value switched the test on.
    bool AlphaTestEnabled() const { return mAlphaTestEnabled; }

private:
    void readAlphaTestCaseData(ZKUXMLNode const* setting, std::string const& name,
                               RALGraphicsParametersWii::AlphaCompare& record) const;

    RALGraphicsParametersWii::AlphaCompare mEnabled;
    RALGraphicsParametersWii::AlphaCompare mDisabled;
    bool mAlphaTestEnabled = false;
};
