#pragma once

// A stored enumeration or set of flags: its name and its items' values and names.
class hkClassEnum
{
public:
    struct Item
    {
        int m_value;
        char const* m_name;
    };

    constexpr hkClassEnum(char const* name, Item const* items, int numItems)
        : m_name(name), m_items(items), m_numItems(numItems)
    {
    }

    char const* getName() const { return m_name; }
    int getNumItems() const { return m_numItems; }
    Item const& getItem(int i) const { return m_items[i]; }
    // False when no item has the name (or the value).
    bool getValueOfName(char const* name, int& valueOut) const;
    bool getNameOfValue(int value, char const*& nameOut) const;

private:
    char const* m_name;
    Item const* m_items;
    int m_numItems;
};
