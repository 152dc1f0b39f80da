#pragma once
#include "core/file/IFALFindMethods.h"
#include "core/string/ZKUnicodeString.h"

// Searches disc directories. One search at a time: the name pattern is kept for the following
// calls.
class FALFindMethodsWii : public IFALFindMethods
{
public:
    // The pattern splits at its last "/": the folder before it ("." when there is none, or only the
    // leading one) and the name pattern after it. False when the folder cannot be opened or no entry
    // matches.
    bool FALFindFirstFile(char16_t const* pattern, IFALFindData*& out) override;
    bool FALFindNextFile(IFALFindData* data) override;
    bool FALFindClose(IFALFindData* data) override;

private:
    ZKUnicodeString mNamePattern;
};
