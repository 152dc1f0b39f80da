#pragma once
#include "render/device/RALGraphicsParametersWii.h"

#include <string>

class StringToEnumConverter;
class ZKStringToken;
class ZKUXMLNode;

// Turns the value of one effect parameter into fields of the pipeline state block. The effect file
// reader points it at the value in the effect's parameter block and lets it read case data from the
// parameter's element; at every commit it writes its fields.
class ISemanticInterpreter
{
public:
    explicit ISemanticInterpreter(StringToEnumConverter const& converter) : mConverter(converter) {}
    virtual ~ISemanticInterpreter() = default;
    ISemanticInterpreter(ISemanticInterpreter const&) = delete;
    ISemanticInterpreter& operator=(ISemanticInterpreter const&) = delete;

    virtual void interpretSemantic(RALGraphicsParametersWii& block) = 0;
    virtual void readSemanticInterpretationData(ZKUXMLNode const* element) = 0;
    virtual bool isGeneric() const { return false; }

    // The value: size bytes of the effect's parameter block. Interpreters read no more than size.
    void setData(void* data, unsigned int size)
    {
        mpData = data;
        mDataSize = size;
    }
    float getPriority() const { return mPriority; }
    void setPriority(float priority) { mPriority = priority; }

    // The converter's value of the attribute's keyword, or of defaultKeyword when it is missing or
    // empty; an unknown keyword gives 0.
    unsigned int readAttrEnum(ZKUXMLNode const* node, ZKStringToken const& attribute,
                              ZKStringToken const& defaultKeyword) const;

protected:
    // The value's first 32-bit word, from as many of its bytes as it has (the rest 0); 0 while no
    // value is set.
    unsigned int readWord() const;
    // Copies up to size bytes of the value to out, zero-filling what the value lacks.
    void readValue(void* out, unsigned int size) const;
    // Calls visit(caseElement, settingElement, upper-cased setting name) for every setting of every
    // case (child elements of the element and of its children), in document order; a case without
    // settings is visited once with a null setting.
    template <class Visit> static void forEachCase(ZKUXMLNode const* element, Visit visit);
    static bool isElement(ZKUXMLNode const* node);
    static std::string upperName(ZKUXMLNode const* node);

    void* mpData = nullptr;
    unsigned int mDataSize = 0;
    StringToEnumConverter const& mConverter;

private:
    float mPriority = 0;
};

#include "core/xml/ZKUXMLNode.h"

template <class Visit> void ISemanticInterpreter::forEachCase(ZKUXMLNode const* element, Visit visit)
{
    for (ZKUXMLNode const* c = element != nullptr ? element->getFirstChild() : nullptr; c != nullptr;
         c = c->getNextSibling())
    {
        if (!isElement(c))
        {
            continue;
        }
        bool any = false;
        for (ZKUXMLNode const* s = c->getFirstChild(); s != nullptr; s = s->getNextSibling())
        {
            if (isElement(s))
            {
                any = true;
                visit(*c, s, upperName(s));
            }
        }
        if (!any)
        {
            visit(*c, nullptr, std::string());
        }
    }
}
