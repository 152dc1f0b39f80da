#pragma once

// Named values attached to a class or member record ("hk.Description", "hk.RangeRealAttribute",
// "hkb.RoleAttribute"); each value is the struct its name stands for.
class hkCustomAttributes
{
public:
    struct Attribute
    {
        char const* m_name;
        void const* m_value;
    };

    constexpr hkCustomAttributes(Attribute const* attributes, int numAttributes)
        : m_attributes(attributes), m_numAttributes(numAttributes)
    {
    }

    int getNumAttributes() const { return m_numAttributes; }
    Attribute const& getAttribute(int i) const { return m_attributes[i]; }
    // The value of the attribute of that name, or null.
    void const* getAttribute(char const* name) const;

private:
    Attribute const* m_attributes;
    int m_numAttributes;
};
