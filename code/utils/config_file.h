#pragma once

#include <map>
#include <string>

// A text file of name=value lines read into a table. Each line is split at
// its first '='; name and value are kept exactly as written (no trimming, no
// comments), "\n" in a value becomes a line break, lines without '=' are
// skipped and a name given twice keeps its last value.
class ConfigFile
{
public:
    // ok is false when the file cannot be opened; the table is then empty.
    ConfigFile(const std::string& path, bool& ok);

    bool HasVariable(const std::string& name) const;

    // A missing name gives the empty string.
    const std::string& GetString(const std::string& name) const;
    // The value as atoi reads it (values beyond int are clamped); 0 when missing.
    int GetInt(const std::string& name) const;
    // The value as atof reads it, narrowed to float; 0 when missing.
    float GetFloat(const std::string& name) const;

    // These leave out unchanged when the name is missing, so callers preset
    // their default.
    void GetString(const std::string& name, std::string& out) const;
    void GetInt(const std::string& name, int& out) const;
    void GetFloat(const std::string& name, float& out) const;

private:
    void ParseLine(const std::string& line);

    std::map<std::string, std::string> mVariables;
};
