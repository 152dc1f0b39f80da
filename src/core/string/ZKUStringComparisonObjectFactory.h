#pragma once

class IStringCompare;
class ZKULocale;

// Hands out text orders.
class ZKUStringComparisonObjectFactory
{
public:
    // A new alphabetical comparer (ZKStringCompareSimpleAlphabetical); the locale does not change
    // its order. Null when memory ran out. Give it back through destroyStringComparer.
    IStringCompare* createAlphabeticalStringComparer(ZKULocale const& locale);
    // Null is ignored.
    void destroyStringComparer(IStringCompare* comparer);
};
