/*
 * Lists the matches of a shell pattern in a folder through glob, with the folder's wild-card
 * characters escaped, and hands them out one at a time through a FileInfo cursor. The cursor's
 * hidden FileInfoImpl holds the sorted matches and the index of the next one. MyFindFirstFile runs
 * the glob and sorts the matches, then MyFindNextFile fills in the name and whether it is a
 * folder. The recursive search runs two such searches per folder, one with the pattern for files
 * and one with "*" for sub-folders. It guards against cycles by the device and inode of each
 * folder on the current path.
 */
#include "cross_platform/find_files.h"

#include "utils/assert.h"

#include <algorithm>
#include <dirent.h>
#include <glob.h>
#include <sys/stat.h>

namespace FindFiles
{
    struct FileInfoImpl
    {
        std::vector<std::string> matches;
        // Index of the match MyFindNextFile hands out next; once the matches are used up it equals
        // their count.
        size_t next = 0;
    };

    namespace
    {
        // The folder is a path, not a pattern: a folder named "maps[1]"
        // must not be read as a bracket set.
        std::string EscapeWildCards(const std::string& folder)
        {
            std::string escaped;
            for (char c : folder)
            {
                // The backslash is escaped as well, since glob reads it as its escape character:
                // "maps[1]/" becomes "maps\[1\]/".
                if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\')
                    escaped += '\\';
                escaped += c;
            }
            return escaped;
        }

        bool CanOpenAsFolder(const std::string& path)
        {
            DIR* dir = opendir(path.c_str());
            if (dir == nullptr)
                return false;
            closedir(dir);
            return true;
        }

        struct FolderId
        {
            dev_t device;
            ino_t inode;
            bool operator==(const FolderId& other) const { return device == other.device && inode == other.inode; }
        };

        bool GetFolderId(const std::string& path, FolderId& id)
        {
            struct stat info;
            if (stat(path.c_str(), &info) != 0)
                return false;
            id = FolderId{info.st_dev, info.st_ino};
            return true;
        }

        void FindFilesRecursive(const std::string& folder, const std::string& pattern, std::vector<std::string>& out,
                                std::vector<FolderId>& searching)
        {
            FolderId id;
            // stat follows symbolic links, so a link and the folder it points to share an id. Only
            // folders on the current descent are in the list, so a folder reached again by another
            // route is searched again.
            if (!GetFolderId(folder, id) || std::find(searching.begin(), searching.end(), id) != searching.end())
                return;
            searching.push_back(id);

            {
                FileInfo fileInfo;
                for (bool found = MyFindFirstFile(folder, pattern, fileInfo); found; found = MyFindNextFile(fileInfo))
                {
                    if (!fileInfo.IsFolder())
                        out.push_back(fileInfo.GetName());
                }
            }
            {
                FileInfo fileInfo;
                for (bool found = MyFindFirstFile(folder, "*", fileInfo); found; found = MyFindNextFile(fileInfo))
                {
                    const std::string& name = fileInfo.GetName();
                    // Names come with the folder in front, so the recursion receives a full path
                    // such as "maps/sub/".
                    if (fileInfo.IsFolder() && !name.empty() && name.back() != '.')
                        FindFilesRecursive(name + "/", pattern, out, searching);
                }
            }

            searching.pop_back();
        }
    }

    FileInfo::FileInfo() : mIsFolder(false)
    {
    }

    FileInfo::~FileInfo()
    {
    }

    bool MyFindFirstFile(const std::string& folder, const std::string& pattern, FileInfo& fileInfo)
    {
        fileInfo.mImpl.reset(new FileInfoImpl());
        const std::string escaped = EscapeWildCards(folder) + pattern;
        glob_t result;
        // A failed glob, including one that matched nothing, gives a non-zero status; the result
        // is freed either way before false is returned.
        const int status = glob(escaped.c_str(), GLOB_NOSORT, nullptr, &result);
        if (status == 0)
        {
            for (size_t i = 0; i < result.gl_pathc; ++i)
                fileInfo.mImpl->matches.push_back(result.gl_pathv[i]);
        }
        globfree(&result);
        if (status != 0)
            return false;
        // Byte-wise, so the order does not depend on the locale.
        std::sort(fileInfo.mImpl->matches.begin(), fileInfo.mImpl->matches.end());
        return MyFindNextFile(fileInfo);
    }

    bool MyFindNextFile(FileInfo& fileInfo)
    {
        ASSERT(fileInfo.mImpl);
        FileInfoImpl& impl = *fileInfo.mImpl;
        if (impl.next >= impl.matches.size())
            return false;
        fileInfo.mName = impl.matches[impl.next];
        // Decided by whether opendir succeeds on the full path.
        fileInfo.mIsFolder = CanOpenAsFolder(fileInfo.mName);
        ++impl.next;
        return true;
    }

    void FindFilesRecursive(const std::string& folder, const std::string& pattern, std::vector<std::string>& out)
    {
        std::vector<FolderId> searching;
        FindFilesRecursive(folder, pattern, out, searching);
    }
}
