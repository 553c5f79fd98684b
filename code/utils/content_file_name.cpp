#include "utils/content_file_name.h"

bool IsContentFileName(const std::string& fileName)
{
    static const std::string CONTENT_FOLDER = "data/";
    if (fileName.size() <= CONTENT_FOLDER.size() || fileName.compare(0, CONTENT_FOLDER.size(), CONTENT_FOLDER) != 0)
        return false;
    // ".." anywhere, backslashes (separators on some systems), colons (drive
    // letters) and zero bytes (which end the name the system sees) could all
    // lead outside the folder.
    static const std::string FORBIDDEN_CHARACTERS("\\:\0", 3);
    return fileName.find("..") == std::string::npos &&
           fileName.find_first_of(FORBIDDEN_CHARACTERS) == std::string::npos;
}

bool IsPlainFileName(const std::string& fileName)
{
    static const std::string FORBIDDEN_CHARACTERS("/\\:\0", 4);
    return fileName.find("..") == std::string::npos &&
           fileName.find_first_of(FORBIDDEN_CHARACTERS) == std::string::npos;
}
