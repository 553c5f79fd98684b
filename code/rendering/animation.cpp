#include "rendering/animation.h"

#include "cross_platform/file_system.h"
#include "utils/parser.h"

Animation* Animation::Load(const std::string& path)
{
    bool ok = false;
    Animation* animation = new Animation(path, ok);
    if (!ok)
    {
        delete animation;
        return nullptr;
    }
    return animation;
}

Animation::Animation(const std::string& path, bool& ok)
    : mFolderName(::GetFolderName(path)), mFileName(path), mProbability(0)
{
    ok = false;
    Parser parser(path);
    if (parser.Error())
        return;
    while (true)
    {
        // Only the end of the file leaves no word; a word the end comes
        // right after is a name or "probability:" cut off before its number,
        // which the number's read then refuses like one followed by a line
        // break.
        const std::string token = parser.ReadString();
        if (token.empty())
        {
            ok = parser.EndOfFile() && !parser.Error();
            return;
        }
        if (token == "probability:")
        {
            mProbability = parser.ReadInt();
        }
        else
        {
            const int sixtieths = parser.ReadInt();
            mFrames.push_back(Frame{token, static_cast<float>(sixtieths) / 60.0f});
        }
        if (parser.Error())
            return;
    }
}

const Animation::Frame* Animation::GetFrame(unsigned long index) const
{
    return index < mFrames.size() ? &mFrames[index] : nullptr;
}
