#pragma once
#include "render/material/IZKRParamTranslatorLoader.h"

class StringToEnumConverter;
class ZKRValueSetParamTranslator;

// Reads a value-set element: every child is one set, its "val" the set's index (negative or
// missing as 0); every child of a set is one parameter with "name", "type" and its value as text.
// A parameter that lacks one of them, has a type outside the list or does not parse is left out.
class ZKRValueSetTranslatorLoader : public IZKRParamTranslatorLoader
{
public:
    explicit ZKRValueSetTranslatorLoader(StringToEnumConverter const& converter) : mConverter(converter) {}

    // Stored under "MetaSemantic" (missing as the empty name), whatever its sets hold.
    void createParamTranslator(ZKUXMLNode const& element, IZKRMaterialTranslator& target) const override;
    // An empty translator of the loader's kind; null when no memory could be had.
    virtual ZKRValueSetParamTranslator* createParamTranslatorInstance() const = 0;

    void parseParam(ZKRValueSetParamTranslator& translator, ZKUXMLNode const& element,
                    unsigned int setIndex) const;

private:
    StringToEnumConverter const& mConverter;
};
