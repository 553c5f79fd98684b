#pragma once

#include <memory>
#include <string>
#include <vector>

// Lists the files of a content folder by a shell pattern ('*', '?' and
// bracket sets; names beginning with '.' are not matched by a wild card).
// Matches come in byte-wise order of their paths, the same on every run.
namespace FindFiles
{
    struct FileInfoImpl;

    // The cursor of one search. Every search begins with a fresh one.
    class FileInfo
    {
    public:
        FileInfo();
        ~FileInfo();

        // The current match: the folder given to the search followed by the
        // matched name.
        const std::string& GetName() const { return mName; }
        bool IsFolder() const { return mIsFolder; }

    private:
        FileInfo(const FileInfo&) = delete;
        FileInfo& operator=(const FileInfo&) = delete;

        friend bool MyFindFirstFile(const std::string&, const std::string&, FileInfo&);
        friend bool MyFindNextFile(FileInfo&);

        std::string mName;
        bool mIsFolder;
        std::unique_ptr<FileInfoImpl> mImpl;
    };

    // Searches folder + pattern (the folder is taken literally and should
    // end with "/"). True with the first match in fileInfo; false when the
    // folder cannot be read or nothing matches.
    bool MyFindFirstFile(const std::string& folder, const std::string& pattern, FileInfo& fileInfo);

    // Moves to the next match; false, leaving fileInfo as it was, when the
    // matches are used up. Requires a search begun by MyFindFirstFile.
    bool MyFindNextFile(FileInfo& fileInfo);

    // Appends every file (not folder) matching the pattern in the folder and,
    // depth first in name order, in its sub-folders; a folder's own files
    // come before those of its sub-folders. Folders whose names end with '.'
    // are not entered, nor a folder that is already being searched further
    // up (a symbolic link back to a parent), so a link cycle cannot trap the
    // search.
    void FindFilesRecursive(const std::string& folder, const std::string& pattern, std::vector<std::string>& out);
}
