#pragma once

#include <map>
#include <ostream>
#include <string>

// Measures named sections of code in milliseconds during development: the
// total time of all finished runs and how many runs began.
class Profiler
{
public:
    class Section
    {
    public:
        Section();

        // Requires that the section is not running.
        void Begin(unsigned int time);
        // Requires that the section is running and that time has not gone back.
        void End(unsigned int time);

        unsigned int GetElapsedTime() const { return mElapsedTime; }
        int GetExecutionCount() const { return mExecutionCount; }

    private:
        unsigned int mStartTime;
        bool mRunning;
        unsigned int mElapsedTime;
        int mExecutionCount;
    };

    static void CreateSingleton();
    static void DestroySingleton();
    static Profiler* GetSingleton() { return msSingleton; }

    virtual ~Profiler();

    void BeginSection(const std::string& name);
    // The section must have been begun.
    void EndSection(const std::string& name);

    // 0 for a name never begun.
    unsigned int GetElapsedTime(const std::string& name) const;
    int GetExecutionCount(const std::string& name) const;

    void Clear();

    // One line per section in name order, "name: ms" with " (count)" added
    // when it ran more than once, then an empty line.
    void Dump(std::ostream& out) const;

    // Milliseconds of SDL's clock.
    virtual unsigned int GetCurrentTime() const;

protected:
    Profiler();

private:
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    static Profiler* msSingleton;

    std::map<std::string, Section> mSections;
};
