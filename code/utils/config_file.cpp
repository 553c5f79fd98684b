#include "utils/config_file.h"

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <fstream>

ConfigFile::ConfigFile(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open() || !in.good())
    {
        ok = false;
        return;
    }
    std::string line;
    char c;
    while (in.get(c))
    {
        if (c == '\n')
        {
            ParseLine(line);
            line.clear();
        }
        else if (c != '\r')
        {
            // Dropping carriage returns wherever they stand makes files saved
            // with either line end read the same.
            line += c;
        }
    }
    ParseLine(line);
    ok = true;
}

void ConfigFile::ParseLine(const std::string& line)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    std::string value = line.substr(equals + 1);
    // The inserted line break can never be part of a new "\n", so the search
    // goes on right after it.
    const std::string escape = "\\n";
    for (size_t at = value.find(escape); at != std::string::npos; at = value.find(escape, at + 1))
        value.replace(at, escape.size(), "\n");
    mVariables[line.substr(0, equals)] = value;
}

bool ConfigFile::HasVariable(const std::string& name) const
{
    return mVariables.find(name) != mVariables.end();
}

const std::string& ConfigFile::GetString(const std::string& name) const
{
    // Shared by every lookup of a missing name; const so that no caller can
    // change what the next lookup returns.
    static const std::string empty;
    auto found = mVariables.find(name);
    return found == mVariables.end() ? empty : found->second;
}

int ConfigFile::GetInt(const std::string& name) const
{
    // strtol instead of atoi: a value beyond int is clamped, where atoi's
    // result would be undefined.
    const long value = std::strtol(GetString(name).c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ConfigFile::GetFloat(const std::string& name) const
{
    const double value = std::atof(GetString(name).c_str());
    // Finite values beyond float are clamped; converting them is undefined.
    if (value > FLT_MAX && value <= DBL_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX && value >= -DBL_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

void ConfigFile::GetString(const std::string& name, std::string& out) const
{
    if (HasVariable(name))
        out = GetString(name);
}

void ConfigFile::GetInt(const std::string& name, int& out) const
{
    if (HasVariable(name))
        out = GetInt(name);
}

void ConfigFile::GetFloat(const std::string& name, float& out) const
{
    if (HasVariable(name))
        out = GetFloat(name);
}
