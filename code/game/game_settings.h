#pragma once

#include "data_stream/data_stream.h"

#include <string>

// Where the player's settings live, relative to the program's folder.
extern const char* const GLOBAL_SETTINGS_FILE; // "data/savegames/game_settings.dat"

// Receives the volumes that the settings hand on at once. The audio system
// implements it; the settings neither own nor need it, so they load, save
// and change without sound.
class VolumeSink
{
public:
    virtual ~VolumeSink();
    virtual void SetMusicVolume(int volume) = 0;
    virtual void SetSoundVolume(int volume) = 0;
};

// The player's four program-wide choices, kept in one small file: music
// volume, sound-effect volume, game speed and difficulty.
class GameSettings
{
public:
    enum Difficulty : int
    {
        DIFFICULTY_EASY = 0,
        DIFFICULTY_NORMAL = 1,
        DIFFICULTY_HARD = 2,
        DIFFICULTY_INSANE = 3,
        DIFFICULTY_COUNT = 4
    };

    static constexpr int MAX_VOLUME = 128;
    static constexpr int MAX_GAME_SPEED = 100;

    static constexpr int DEFAULT_MUSIC_VOLUME = 25;
    static constexpr int DEFAULT_SFX_VOLUME = 85;
    static constexpr int DEFAULT_GAME_SPEED = 50;
    static constexpr Difficulty DEFAULT_DIFFICULTY = DIFFICULTY_NORMAL;

    // Creates the settings with the defaults; keeps existing ones.
    static void CreateSingleton();
    static GameSettings* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // Where the volumes go from now on (null: nowhere). Not owned.
    void SetVolumeSink(VolumeSink* sink) { mVolumeSink = sink; }

    int GetMusicVolume() const { return mMusicVolume; }
    int GetSfxVolume() const { return mSfxVolume; }
    int GetGameSpeed() const { return mGameSpeed; }
    Difficulty GetDifficulty() const { return mDifficulty; }

    // Volumes 0..MAX_VOLUME, handed on to the volume sink at once.
    void SetMusicVolume(int volume);
    void SetSfxVolume(int volume);
    // 0 (slowest) .. MAX_GAME_SPEED (fastest).
    void SetGameSpeed(int speed);
    void SetDifficulty(Difficulty difficulty);

    // Writes GLOBAL_SETTINGS_FILE, or the given file, replacing the old
    // file only once the new one is complete. False when it could not be
    // written; the settings then hold for this run only.
    bool Save();
    bool Save(const std::string& path);
    // Reads GLOBAL_SETTINGS_FILE, or the given file. A missing or short file
    // keeps the values it does not hold; a file with a value out of range
    // is damaged and changes nothing. The volumes go to the sink either way.
    void Load();
    void Load(const std::string& path);

    // The 16-byte record on a given stream; one body serves both directions.
    bool Save(DataStream& stream);
    void Load(DataStream& stream);
    void ReadOrWrite(DataStream::Op op, DataStream& stream);

private:
    static bool IsValidVolume(int volume);
    bool IsInRange() const;
    void PassVolumesOn();

    static GameSettings* msSingleton;

    int mMusicVolume;
    int mSfxVolume;
    int mGameSpeed;
    Difficulty mDifficulty;
    VolumeSink* mVolumeSink;
};
