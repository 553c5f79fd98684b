/*
 * Keeps named sections in a map, each summing the milliseconds between paired Begin and End calls
 * and counting its begins. BeginSection creates a section on first use, while EndSection asserts
 * that it exists; both stamp the time through the virtual GetCurrentTime. One shared instance
 * lives between CreateSingleton and DestroySingleton, and GetSingleton returns null outside that
 * span.
 */
#include "utils/profiler.h"

#include "utils/assert.h"

#include <SDL.h>

Profiler* Profiler::msSingleton = nullptr;

Profiler::Section::Section() : mStartTime(0), mRunning(false), mElapsedTime(0), mExecutionCount(0)
{
}

void Profiler::Section::Begin(unsigned int time)
{
    ASSERT(!mRunning);
    mStartTime = time;
    mRunning = true;
    // Counted on begin, so a running section is already in the count but not yet in the time.
    ++mExecutionCount;
}

void Profiler::Section::End(unsigned int time)
{
    ASSERT(mRunning);
    ASSERT(time >= mStartTime);
    // Begin at 1000 and end at 1250 adds 250 ms.
    mElapsedTime += time - mStartTime;
    mStartTime = 0;
    mRunning = false;
}

void Profiler::CreateSingleton()
{
    ASSERT(msSingleton == nullptr);
    msSingleton = new Profiler();
}

void Profiler::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

Profiler::Profiler()
{
}

Profiler::~Profiler()
{
}

void Profiler::BeginSection(const std::string& name)
{
    mSections[name].Begin(GetCurrentTime());
}

void Profiler::EndSection(const std::string& name)
{
    auto found = mSections.find(name);
    ASSERT(found != mSections.end());
    found->second.End(GetCurrentTime());
}

unsigned int Profiler::GetElapsedTime(const std::string& name) const
{
    auto found = mSections.find(name);
    return found == mSections.end() ? 0 : found->second.GetElapsedTime();
}

int Profiler::GetExecutionCount(const std::string& name) const
{
    auto found = mSections.find(name);
    return found == mSections.end() ? 0 : found->second.GetExecutionCount();
}

void Profiler::Clear()
{
    mSections.clear();
}

void Profiler::Dump(std::ostream& out) const
{
    for (const auto& entry : mSections)
    {
        out << entry.first << ": " << entry.second.GetElapsedTime();
        if (entry.second.GetExecutionCount() > 1)
            out << " (" << entry.second.GetExecutionCount() << ")";
        out << "\n";
    }
    out << "\n";
}

unsigned int Profiler::GetCurrentTime() const
{
    return SDL_GetTicks();
}
