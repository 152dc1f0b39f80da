#pragma once
#include <string>

// A value passed between the game and a movie's scripts. Values own their text, so a value may
// outlive what it was made from.
class GFxValue
{
public:
    enum ValueType
    {
        VT_Undefined,
        VT_Number,
        VT_Boolean,
        VT_String,
        VT_StringW
    };

    GFxValue() = default;
    explicit GFxValue(double number) : mType(VT_Number), mNumber(number) {}
    explicit GFxValue(bool value) : mType(VT_Boolean), mBool(value) {}
    explicit GFxValue(char const* text) : mType(VT_String), mString(text ? text : "") {}
    explicit GFxValue(char16_t const* text) : mType(VT_StringW), mWide(text ? text : u"") {}

    ValueType GetType() const { return mType; }
    bool IsUndefined() const { return mType == VT_Undefined; }
    bool IsNumber() const { return mType == VT_Number; }
    bool IsBool() const { return mType == VT_Boolean; }
    bool IsString() const { return mType == VT_String; }
    bool IsStringW() const { return mType == VT_StringW; }

    double GetNumber() const { return mNumber; }
    bool GetBool() const { return mBool; }
    // Null unless the value is of that kind.
    char const* GetString() const { return mType == VT_String ? mString.c_str() : nullptr; }
    char16_t const* GetStringW() const { return mType == VT_StringW ? mWide.c_str() : nullptr; }

    void SetUndefined() { *this = GFxValue(); }
    void SetNumber(double number) { *this = GFxValue(number); }
    void SetBoolean(bool value) { *this = GFxValue(value); }
    // Reuses the value's storage, so refilled argument values do not allocate once grown.
    void SetString(char const* text);
    void SetStringW(char16_t const* text);

    // The value as a movie shows it: numbers without a fraction print as integers, wide text as UTF-8.
    std::string ToText() const;

private:
    ValueType mType = VT_Undefined;
    double mNumber = 0.0;
    bool mBool = false;
    std::string mString;
    std::u16string mWide;
};
