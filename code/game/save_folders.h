#pragma once

#include <string>
#include <vector>

// The folders under data/ that the game writes into: the settings, the
// versus saves and the campaign saves. Start-up prepares them before
// anything is read from or written to them.
namespace SaveFolders
{
    // "data/savegames/", then its "versus/" and "campaign/" folders, each
    // ending with "/", parents first.
    const std::vector<std::string>& GetAll();

    // Makes every folder that is missing, so that saving works even after
    // one was deleted. False when one is still missing afterwards.
    bool MakeMissing();

    // Removes from every folder the temporary files that a save cut off by
    // the end of its program left behind (the names that
    // FileDataStream::IsTemporaryName knows, of a process that no longer
    // runs); no other file is touched. Gives the number removed.
    int RemoveLeftoverTemporaries();
}
