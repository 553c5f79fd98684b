/*
 * Keeps one program-wide settings object holding four ints (music volume, effects volume, game
 * speed and difficulty) and moves them to and from a file through one shared ReadOrWrite body.
 * Setting a volume stores it and forwards it to the attached sink, if any. Load keeps copies of
 * the old values, reads, and restores all four if any read value is out of range, then pushes the
 * volumes to the sink. Save commits the file only after the whole record has been written.
 */
#include "game/game_settings.h"

#include "data_stream/file_data_stream.h"
#include "utils/assert.h"

const char* const GLOBAL_SETTINGS_FILE = "data/savegames/game_settings.dat";

GameSettings* GameSettings::msSingleton = nullptr;

VolumeSink::~VolumeSink()
{
}

void GameSettings::CreateSingleton()
{
    // A second call leaves the existing object in place, so values loaded earlier survive.
    if (!msSingleton)
        msSingleton = new GameSettings();
}

void GameSettings::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

GameSettings::GameSettings()
    : mMusicVolume(DEFAULT_MUSIC_VOLUME), mSfxVolume(DEFAULT_SFX_VOLUME), mGameSpeed(DEFAULT_GAME_SPEED),
      mDifficulty(DEFAULT_DIFFICULTY), mVolumeSink(nullptr)
{
}

bool GameSettings::IsValidVolume(int volume)
{
    return volume >= 0 && volume <= MAX_VOLUME;
}

bool GameSettings::IsInRange() const
{
    return IsValidVolume(mMusicVolume) && IsValidVolume(mSfxVolume) && mGameSpeed >= 0 &&
           mGameSpeed <= MAX_GAME_SPEED && mDifficulty >= 0 && mDifficulty < DIFFICULTY_COUNT;
}

void GameSettings::SetMusicVolume(int volume)
{
    ASSERT(IsValidVolume(volume));
    mMusicVolume = volume;
    // With no sink attached the value is only stored; PassVolumesOn hands it on later.
    if (mVolumeSink)
        mVolumeSink->SetMusicVolume(volume);
}

void GameSettings::SetSfxVolume(int volume)
{
    ASSERT(IsValidVolume(volume));
    mSfxVolume = volume;
    if (mVolumeSink)
        mVolumeSink->SetSoundVolume(volume);
}

void GameSettings::SetGameSpeed(int speed)
{
    ASSERT(speed >= 0 && speed <= MAX_GAME_SPEED);
    mGameSpeed = speed;
}

void GameSettings::SetDifficulty(Difficulty difficulty)
{
    ASSERT(difficulty >= 0 && difficulty < DIFFICULTY_COUNT);
    mDifficulty = difficulty;
}

void GameSettings::PassVolumesOn()
{
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

bool GameSettings::Save()
{
    return Save(std::string(GLOBAL_SETTINGS_FILE));
}

bool GameSettings::Save(const std::string& path)
{
    FileDataStream stream(DataStream::WRITE, path);
    // The && keeps Commit from running when the record could not be written.
    return Save(stream) && stream.Commit();
}

void GameSettings::Load()
{
    Load(std::string(GLOBAL_SETTINGS_FILE));
}

void GameSettings::Load(const std::string& path)
{
    FileDataStream stream(DataStream::READ, path);
    Load(stream);
}

bool GameSettings::Save(DataStream& stream)
{
    ReadOrWrite(DataStream::WRITE, stream);
    return stream.IsGood();
}

void GameSettings::Load(DataStream& stream)
{
    // Copies kept so a damaged file can be undone as a whole.
    const int musicVolume = mMusicVolume;
    const int sfxVolume = mSfxVolume;
    const int gameSpeed = mGameSpeed;
    const Difficulty difficulty = mDifficulty;
    // A value whose bytes are missing keeps what it had, so a short file
    // changes only the values it holds.
    ReadOrWrite(DataStream::READ, stream);
    // Example: a music volume of 200 is above MAX_VOLUME (128), so all four values return to their
    // copies, including the ones that were valid.
    if (!IsInRange())
    {
        mMusicVolume = musicVolume;
        mSfxVolume = sfxVolume;
        mGameSpeed = gameSpeed;
        mDifficulty = difficulty;
    }
    // Runs even when the file was missing or refused, so the sink always holds the current volumes
    // after a load.
    PassVolumesOn();
}

void GameSettings::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    stream.ReadOrWrite(op, &mMusicVolume);
    stream.ReadOrWrite(op, &mSfxVolume);
    stream.ReadOrWrite(op, &mGameSpeed);
    // Read as an int: the range check comes before the value is trusted as
    // a difficulty.
    int difficulty = mDifficulty;
    // On writing, the int holds the current difficulty; on reading, it keeps that value if the
    // stream supplies none.
    stream.ReadOrWrite(op, &difficulty);
    mDifficulty = static_cast<Difficulty>(difficulty);
}
