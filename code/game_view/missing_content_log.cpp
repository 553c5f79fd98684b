/*
 * Each reported path goes into one set shared by the whole process, so a path prints to stderr
 * only the first time it is reported.
 */
#include "game_view/missing_content_log.h"

#include <cstdio>
#include <set>

namespace
{
    std::set<std::string>& GetReported()
    {
        static std::set<std::string> reported;
        return reported;
    }
}

bool MissingContentLog::Report(const std::string& path)
{
    if (!GetReported().insert(path).second)
        return false;
    std::fprintf(stderr, "Missing content: %s\n", path.c_str());
    return true;
}

bool MissingContentLog::WasReported(const std::string& path)
{
    return GetReported().count(path) != 0;
}
