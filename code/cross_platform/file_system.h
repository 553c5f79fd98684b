#pragma once

#include <string>

// The few places where the game touches the file system by name rather than
// through a stream.

// True when the path can be opened for reading.
bool MyFileExists(const std::string& path);

// Removes the file itself (never a folder); true when it was removed.
bool MyDeleteFile(const std::string& path);

// Makes the folder unless it is one already (its parent must exist); true
// when the path is a folder afterwards.
bool MyMakeFolder(const std::string& path);

// Makes the path the working folder; a failure leaves it unchanged.
void MyChdir(const std::string& path);

// The path up to its last '/' or '\', without that separator; "." when the
// path holds no separator, and the separator itself for a path at the root.
std::string GetFolderName(const std::string& path);

// The current calendar time in seconds, for seeding the random generator.
unsigned int GetCurrentTimeInSeconds();
