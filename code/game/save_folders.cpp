/*
 * Keeps the save folders in one fixed list and walks it both to make missing folders and to sweep
 * stale temporary files. A temporary file counts as stale only when its name parses as one and the
 * process id it carries is not running. MakeMissing tries every folder even after one fails.
 */
#include "game/save_folders.h"

#include "cross_platform/file_system.h"
#include "cross_platform/find_files.h"
#include "data_stream/file_data_stream.h"

#include <cerrno>
#include <signal.h>

namespace
{
    // A second copy of the game may be saving into the same folder right
    // now: its temporary file is not left over.
    bool IsRunning(long processId)
    {
        // Signal 0 sends nothing and only tests the process; EPERM means it exists under another
        // user, so it still counts as running.
        return processId > 0 && (kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM);
    }
}

namespace SaveFolders
{
    const std::vector<std::string>& GetAll()
    {
        // Parents come before their subfolders, so making them in order finds each parent already
        // there.
        static const std::vector<std::string> folders = {
            "data/savegames/", "data/savegames/versus/", "data/savegames/campaign/"};
        return folders;
    }

    bool MakeMissing()
    {
        bool all = true;
        for (const std::string& folder : GetAll())
            all = MyMakeFolder(folder) && all;
        return all;
    }

    int RemoveLeftoverTemporaries()
    {
        int removed = 0;
        for (const std::string& folder : GetAll())
        {
            FindFiles::FileInfo file;
            for (bool found = FindFiles::MyFindFirstFile(folder, "*.tmp-*", file); found;
                 found = FindFiles::MyFindNextFile(file))
            {
                long processId = 0;
                // The finder gives the name with its folder in front; the name test takes the bare
                // file name.
                const std::string name = file.GetName().substr(folder.size());
                if (!file.IsFolder() && FileDataStream::IsTemporaryName(name, processId) && !IsRunning(processId) &&
                    MyDeleteFile(file.GetName()))
                    ++removed;
            }
        }
        return removed;
    }
}
