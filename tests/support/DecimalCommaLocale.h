#pragma once
// Puts the process under a numeric locale that writes numbers with a decimal comma, to show that
// the engine reads and writes numbers in the C locale whatever the process's locale is. The host
// ships only the C locales, so a minimal one is compiled into a temporary folder.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class DecimalCommaLocale
{
public:
    // False when the locale tools are missing (the caller skips its test).
    bool enter()
    {
        char folder[] = "/tmp/zk_locale_XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return false;
        mFolder = folder;
        std::ofstream(mFolder / "comma")
            << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
               "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
               "grouping 3\nEND LC_NUMERIC\n";
        std::string const command = "localedef -c -i " + (mFolder / "comma").string() + " -f UTF-8 " +
                                    (mFolder / "comma.UTF-8").string() + " >/dev/null 2>&1";
        [[maybe_unused]] int const warnings = std::system(command.c_str());
        setenv("LOCPATH", mFolder.c_str(), 1);
        return std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }

    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder);
    }

private:
    std::filesystem::path mFolder;
};
