#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "resource/IZKWebForm.h"

#include <cstring>
#include <map>

// The console's web form: it keeps its variables and sends nothing.
class ZKWebFormReport : public IZKWebForm
{
public:
    // Variables stay until the form is destroyed.
    void reset() override {}
    void addFormVar(ZKString const& name, ZKString const& value) override;
    void setEncoding(ZKWebFormEncoding) override {}
    // There is no network to post to.
    void submitTo(ZKString const&) override {}
    ZKString getResult() override { return ZKString(""); }
    int getNumCookies() const override { return 0; }
    void getCookie(int, ZKString&, ZKString&) const override {}
    void addCookie(ZKString const&, ZKString const&) override {}

    // The value stored under name; null when there is none.
    ZKString const* getFormVar(ZKString const& name) const;

private:
    struct TextLess
    {
        bool operator()(ZKString const& a, ZKString const& b) const
        {
            return std::strcmp(text(a), text(b)) < 0;
        }
        static char const* text(ZKString const& s) { return s.c_str() != nullptr ? s.c_str() : ""; }
    };
    static constexpr eAllocBucket kWebBucket = static_cast<eAllocBucket>(67);
    using Variables =
        std::map<ZKString, ZKString, TextLess, ZKAllocator<std::pair<ZKString const, ZKString>, kWebBucket>>;

    Variables mVariables;
};
