/*
 * Switches the process working folder for the object's life and restores the previous one on
 * destruction without throwing.
 */
#include "support/scoped_working_folder.h"

#include <filesystem>

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& folder)
    : mPrevious(std::filesystem::current_path().string())
{
    std::filesystem::current_path(folder);
}

ScopedWorkingFolder::~ScopedWorkingFolder()
{
    std::error_code error;
    std::filesystem::current_path(mPrevious, error);
}
