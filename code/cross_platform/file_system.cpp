/*
 * Thin wrappers over POSIX calls and the standard streams that check, delete and make paths,
 * change the working folder, split off a path's folder and read the clock.
 */
#include "cross_platform/file_system.h"

#include <ctime>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

bool MyFileExists(const std::string& path)
{
    std::ifstream in(path);
    return in.is_open();
}

bool MyDeleteFile(const std::string& path)
{
    // unlink, unlike remove, never takes away an empty folder.
    return unlink(path.c_str()) == 0;
}

bool MyMakeFolder(const std::string& path)
{
    // The result of mkdir is ignored and the stat afterwards decides, so a folder that already
    // existed also counts as made.
    mkdir(path.c_str(), 0777);
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MyChdir(const std::string& path)
{
    if (chdir(path.c_str()) != 0)
        return; // the working folder stays as it was
}

std::string GetFolderName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return ".";
    if (separator == 0)
        return path.substr(0, 1);
    return path.substr(0, separator);
}

unsigned int GetCurrentTimeInSeconds()
{
    return static_cast<unsigned int>(std::time(nullptr));
}
