#pragma once

#include "data_stream/data_stream.h"

#include <cstdio>
#include <string>

// A data stream over one file, for one load or one save.
//
// Reading opens the file itself. Writing never touches the file it names
// until the new contents are complete: the values go to a temporary file in
// the same folder, and Commit() puts it in place with one rename, so a save
// that fails half-way (full disk, crash, damaged record) leaves the previous
// file as it was. A write stream destroyed without Commit() removes its
// temporary file.
class FileDataStream : public DataStream
{
public:
    FileDataStream(Op op, const std::string& path);
    ~FileDataStream() override;

    // True while the file is open and no hard error (failed write, damaged
    // length) has happened. Reaching the end of the file does not change it;
    // HadShortRead() tells that.
    bool IsGood() const override;

    // Keeps the typed operations of the base visible beside the override.
    using DataStream::ReadOrWrite;
    void ReadOrWrite(Op op, char* data, int length) override;

    void Fail() override;

    // Write streams only: flushes the written values to the disk and
    // replaces the target file with them. Returns false, leaving the old
    // file untouched, when any write, the flush, the close or the rename
    // failed. The stream is closed afterwards either way.
    bool Commit();

    // Whether a file name (without its folder) is that of a temporary file
    // that a write stream makes beside its target: the target's name, then
    // ".tmp-", the writing process's id, "-" and a number. The id goes to
    // processId. A program that dies during a save leaves such a file.
    static bool IsTemporaryName(const std::string& name, long& processId);

protected:
    long RemainingReadBytes() const override;

private:
    void OpenForReading();
    void OpenForWriting();
    void CloseAndRemoveTemporary();

    Op mOp;
    std::string mPath;
    std::string mTemporaryPath;
    std::FILE* mFile;
    bool mHardError;
    long mFileSize;
};
