#pragma once

// "hk.Description": what a class or member is for, in words.
struct hkDescriptionAttribute
{
    char const* m_string;
};
