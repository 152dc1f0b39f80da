#pragma once
#include "render/device/ISemanticInterpreter.h"

#include <functional>
#include <string>
#include <vector>

// A parameter of the effect's own naming (declared with own="true"), which materials set by
// semantic like any other. Its value either picks the case of that "val", whose "set" elements name
// pipeline fields (attribute "semantic") and their values ("val", a keyword or a number), or, with a
// "target" attribute, is copied into that one field. A four-byte value copied into a colour of four
// floats is read as red, green, blue and alpha bytes on the 0-255 scale. A parameter with neither
// writes nothing: it only carries a value for the material.
class SemanticInterpreterSelect : public ISemanticInterpreter
{
public:
    struct Field
    {
        void* target = nullptr;
        unsigned int width = 0;
    };
    // The block field of an upper-cased raw semantic name; false for names that are none.
    using FieldLookup = std::function<bool(std::string const& name, Field& field)>;

    SemanticInterpreterSelect(StringToEnumConverter const& converter, FieldLookup lookup)
        : ISemanticInterpreter(converter), mLookup(std::move(lookup))
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const* element) override;

private:
    struct Setting
    {
        unsigned int caseValue;
        Field field;
        unsigned int value;
    };

    bool lookUp(ZKUXMLNode const* node, char const* attribute, Field& field) const;
    void copyIntoTarget() const;

    FieldLookup mLookup;
    std::vector<Setting> mSettings;
    Field mTarget;
};
