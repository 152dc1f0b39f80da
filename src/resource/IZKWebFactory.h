#pragma once

class IZKHTTP;
class IZKWebForm;

// Makes HTTP transfers and web forms; the caller owns each.
class IZKWebFactory
{
public:
    virtual ~IZKWebFactory() = default;
    virtual IZKHTTP* createZKIHTTP() = 0;
    virtual IZKWebForm* createZKIWebForm() = 0;
};
