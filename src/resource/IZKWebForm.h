#pragma once

class ZKString;

// A web form: variables and cookies posted to a URL.
class IZKWebForm
{
public:
    // How the variables are encoded in the post.
    enum ZKWebFormEncoding : int
    {
    };

    virtual ~IZKWebForm() = default;
    virtual void reset() = 0;
    // A later value of the same name replaces the earlier one.
    virtual void addFormVar(ZKString const& name, ZKString const& value) = 0;
    virtual void setEncoding(ZKWebFormEncoding encoding) = 0;
    virtual void submitTo(ZKString const& url) = 0;
    virtual ZKString getResult() = 0;
    virtual int getNumCookies() const = 0;
    virtual void getCookie(int index, ZKString& name, ZKString& value) const = 0;
    virtual void addCookie(ZKString const& name, ZKString const& value) = 0;
};
