#include "data_stream/file_data_stream.h"

#include "utils/assert.h"

#include <unistd.h>

namespace
{
    // Enough attempts to step over temporaries that a crashed run left behind.
    const int TEMPORARY_NAME_ATTEMPTS = 100;
    int msTemporaryCounter = 0;
    const char* const TEMPORARY_MARK = ".tmp-";

    // One or more decimal digits from first up to last; the value, capped
    // so that a long run cannot overflow, goes to value.
    bool ReadDigits(const std::string& text, size_t first, size_t last, long& value)
    {
        if (first >= last)
            return false;
        value = 0;
        for (size_t i = first; i < last; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
                return false;
            if (value < 1000000000L)
                value = value * 10 + (text[i] - '0');
        }
        return true;
    }
}

bool FileDataStream::IsTemporaryName(const std::string& name, long& processId)
{
    const size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string::npos || mark == 0)
        return false;
    const size_t idStart = mark + std::string(TEMPORARY_MARK).size();
    const size_t dash = name.find('-', idStart);
    long number = 0;
    return dash != std::string::npos && ReadDigits(name, idStart, dash, processId) &&
           ReadDigits(name, dash + 1, name.size(), number);
}

FileDataStream::FileDataStream(Op op, const std::string& path)
    : mOp(op), mPath(path), mFile(nullptr), mHardError(false), mFileSize(0)
{
    if (op == READ)
        OpenForReading();
    else if (op == WRITE)
        OpenForWriting();
}

FileDataStream::~FileDataStream()
{
    if (mOp == WRITE)
        CloseAndRemoveTemporary();
    else if (mFile)
        std::fclose(mFile);
}

void FileDataStream::OpenForReading()
{
    mFile = std::fopen(mPath.c_str(), "rb");
    if (!mFile)
        return;
    // The size bounds the strings we are willing to allocate for.
    if (std::fseek(mFile, 0, SEEK_END) != 0 || (mFileSize = std::ftell(mFile)) < 0 ||
        std::fseek(mFile, 0, SEEK_SET) != 0)
    {
        mFileSize = 0;
        mHardError = true;
    }
}

void FileDataStream::OpenForWriting()
{
    // Same folder as the target, so that the final rename stays on one file
    // system and is atomic. "x" refuses a name that exists already.
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS && !mFile; ++attempt)
    {
        mTemporaryPath = mPath + TEMPORARY_MARK + std::to_string(getpid()) + "-" +
                         std::to_string(msTemporaryCounter++);
        mFile = std::fopen(mTemporaryPath.c_str(), "wbx");
    }
    if (!mFile)
        mTemporaryPath.clear();
}

void FileDataStream::CloseAndRemoveTemporary()
{
    if (mFile)
    {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (!mTemporaryPath.empty())
    {
        std::remove(mTemporaryPath.c_str());
        mTemporaryPath.clear();
    }
}

bool FileDataStream::IsGood() const
{
    return mFile && !mHardError && !std::ferror(mFile);
}

void FileDataStream::ReadOrWrite(Op op, char* data, int length)
{
    ASSERT(op == mOp);
    if (length < 0)
    {
        Fail();
        return;
    }
    if (length == 0)
        return;
    if (!mFile)
    {
        if (op == READ)
            MarkShortRead();
        else
            mHardError = true;
        return;
    }
    const size_t wanted = static_cast<size_t>(length);
    if (op == READ)
    {
        if (std::fread(data, 1, wanted, mFile) < wanted)
            MarkShortRead();
    }
    else if (std::fwrite(data, 1, wanted, mFile) < wanted)
    {
        mHardError = true;
    }
}

void FileDataStream::Fail()
{
    mHardError = true;
}

long FileDataStream::RemainingReadBytes() const
{
    if (mOp != READ || !mFile)
        return 0;
    const long position = std::ftell(mFile);
    if (position < 0 || position > mFileSize)
        return 0;
    return mFileSize - position;
}

bool FileDataStream::Commit()
{
    ASSERT(mOp == WRITE);
    if (!IsGood())
    {
        CloseAndRemoveTemporary();
        return false;
    }
    // The data must be on the disk before the rename makes it the file, or a
    // crash right after could leave an empty file in place of the old one.
    bool ok = std::fflush(mFile) == 0 && fsync(fileno(mFile)) == 0;
    ok = (std::fclose(mFile) == 0) && ok;
    mFile = nullptr;
    if (ok)
        ok = std::rename(mTemporaryPath.c_str(), mPath.c_str()) == 0;
    if (ok)
        mTemporaryPath.clear();
    else
        CloseAndRemoveTemporary();
    return ok;
}
