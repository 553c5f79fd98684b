#pragma once

#include "data_stream/data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "game/chat_events.h"
#include "game/game_commands.h"
#include "game/game_events.h"
#include "game/game_options.h"
#include "game/game_stats.h"
#include "game/game_types.h"
#include "game/player.h"
#include "game/unit.h"

#include <deque>
#include <string>
#include <vector>

class CampaignProgress;
class Deck;
class Map;
class MissionInfo;
class SocketDataStream;

// One match: the map, every unit, the two players, the three event queues
// and the turn cycle. It draws nothing. The battle screen owns it and calls
// Update once a frame; everyone else changes it only by adding commands, and
// it answers with game events, one delivered per frame so that the picture
// can follow the model.
//
// The match is one class spread over several files, one per concern:
//   game.cpp           construction, queues, the turn cycle, the end of turn
//   game_network.cpp   commands and chat lines to and from the other computer
//   game_files.cpp     the match block and the players block in streams
//   game_handlers.cpp  the command handlers
//   game_battle.cpp    battles
//   game_fog.cpp       fog of war
//   game_capture.cpp   capture, building heal, income and repair
//   game_mission.cpp   the mission script's triggers
class Game : public EventListener<Game>, public UnitLookup
{
public:
    enum State
    {
        STATE_SET_UP_TURN = 0,
        STATE_START_TURN = 1,
        STATE_TURN_IN_PROGRESS = 2,
        STATE_BATTLE_RESULT = 3,
        STATE_MISSION_OVER = 4
    };

    // --- Construction (game.cpp) ---------------------------------------

    // An editor match on a new empty map.
    Game(int tileCountX, int tileCountY);
    // A mission start: the match block is read from the mission's map
    // stream. The players take ownership of the decks (one per team), even
    // when the start fails.
    Game(const MissionInfo* missionInfo, Player::Type* playerTypes, Deck** decks,
         const GameOptions& gameOptions, CampaignProgress* campaignProgress, DataStream& stream,
         bool& ok);
    // A whole match as a save game or the network start holds it.
    Game(CampaignProgress* campaignProgress, DataStream& stream, bool& ok);
    virtual ~Game();

    static Game* CreateNewMap(int tileCountX, int tileCountY);

    // --- Frame and queues (game.cpp, game_network.cpp) -----------------

    // One frame of the match. `advance` is false while the battle screen
    // animates an event: messages from the other computer and chat lines
    // still come in, but nothing is applied and no game event delivered.
    void Update(bool advance);
    // Updates until every queued command has been applied (or the mission
    // is over), so that a screen can act on the result at once.
    void FlushCommands();

    // The only way to change the match. The command is applied in a later
    // update; in a network match it also goes to the other computer.
    template <typename E>
    void AddCommand(const E& command)
    {
        mCommandQueue->AddEvent<E>(command);
        mCommandOrigins.push_back(ORIGIN_THIS_COMPUTER);
        if (mPeerStream)
            WriteToPeer(CHANNEL_COMMAND, command);
    }

    template <typename E>
    void AddChatEvent(const E& chatLine)
    {
        mChatEventQueue->AddEvent<E>(chatLine);
        if (mPeerStream)
            WriteToPeer(CHANNEL_CHAT, chatLine);
    }

    EventQueue* GetOutgoingEventQueue() { return mOutgoingEventQueue; }
    EventQueue* GetChatEventQueue() { return mChatEventQueue; }

    // --- Reading the match (game.cpp) -----------------------------------

    Map* GetMap() { return mMap; }
    const Map* GetMap() const { return mMap; }

    int GetCurrentState() const { return mState; }
    Team GetCurrentTeam() const { return mCurrentTeam; }
    int GetCurrentTurnNumber() const { return mTurnNumber; }
    bool IsCurrentTeamLocalUser() const;
    int GetTeamMoney(Team team) const;

    int GetUnitCount() const;
    // Entry `index` of the unit list, which follows the order of the last
    // sort (rows, then columns) once a turn has started.
    Unit* GetUnitByIndex(int index);
    const Unit* GetUnitByIndex(int index) const;
    // Null when no unit has the id.
    Unit* GetUnit(UnitId unitId) override;
    const Unit* GetUnit(UnitId unitId) const;
    // The unit standing on the tile (carried units stand on no tile); null
    // for an empty tile or a tile off the map.
    Unit* GetUnit(int tileX, int tileY);

    Player* GetPlayer(Team team);
    const Player* GetPlayer(Team team) const;

    bool IsNetworkGame() const { return mPeerStream != nullptr; }
    // True once the connection to the other computer is lost; the match
    // itself goes on, the battle screen tells the player.
    bool IsDisconnected() const;

    const MissionInfo* GetMissionInfo() const { return mMissionInfo; }
    CampaignProgress* GetCampaignProgress() { return mCampaignProgress; }
    const CampaignProgress* GetCampaignProgress() const { return mCampaignProgress; }
    const GameOptions& GetGameOptions() const { return mGameOptions; }
    const GameStats& GetGameStats() const { return mGameStats; }

    // --- Network start (game_network.cpp) --------------------------------

    // The hosting side sends the random seed and the whole match, then keeps
    // the socket as its connection. Gives whether the stream is still good.
    bool SendOverNetwork(SocketDataStream* stream);
    // The joining side builds the same match with the two people swapped;
    // null (the socket stays the caller's) when what arrives is not sound.
    static Game* ReceiveOverNetwork(SocketDataStream* stream);

    // --- Streams (game_files.cpp) ----------------------------------------

    bool SaveMapUnitAndGamestate(DataStream& stream) const;
    bool SavePlayers(DataStream& stream) const;

    // --- Command handlers (game_handlers.cpp; the end of turn in game.cpp)
    // Called by the command queue, one command per update. The match also
    // calls the create and destroy handlers directly when one action implies
    // another; such calls are neither queued nor sent.

    void ReceiveEvent(const GameCommand::EndTurn& command);
    void ReceiveEvent(const GameCommand::CreateUnit& command);
    void ReceiveEvent(const GameCommand::DestroyUnit& command);
    void ReceiveEvent(const GameCommand::UnfreezeUnit& command);
    void ReceiveEvent(const GameCommand::MoveUnit& command);
    void ReceiveEvent(const GameCommand::Attack& command);
    void ReceiveEvent(const GameCommand::Wait& command);
    void ReceiveEvent(const GameCommand::UndoMove& command);
    void ReceiveEvent(const GameCommand::BuyUnit& command);
    void ReceiveEvent(const GameCommand::MergeUnits& command);
    void ReceiveEvent(const GameCommand::LoadUnitForTransport& command);
    void ReceiveEvent(const GameCommand::UnloadUnitFromTransport& command);
    void ReceiveEvent(const GameCommand::PlayCard& command);
    // Chat lines are for the chat window, which listens to the same queue.
    void ReceiveEvent(const ChatEvent::Say& chatLine);

    // --- Battles (game_battle.cpp) ---------------------------------------
    // An attack is decided whole, counterattack included, before the battle
    // screen shows it. With `predict` set no random number is drawn and
    // every remainder of half a point or more rounds up, so the computer
    // opponent and the expected-result panel may ask as often as they like
    // without putting the two computers of a network match out of step.
    // Played for real, the draws come in a fixed order: attack, suppression,
    // counterattack. The attacker must be able to attack the defender
    // (CanAttackUnit); the units need not stand on the map, so a copy moved
    // to another tile gives the battle fought from there.
    GameEvent::BattleResult DetermineBattleResult(const Unit* attacker, const Unit* defender,
                                                  bool predict) const;
    // Both units named by the command must exist.
    GameEvent::BattleResult DetermineBattleResult(const GameCommand::Attack& command, bool predict) const;
    // Whole health points from a strength in percent of full health.
    int ConvertDamage(int damagePercent, bool predict) const;
    // The experience a unit fights with: the player's difficulty setting
    // makes the computer's units, or the person's, fight as more seasoned.
    int GetExperienceDifficultyModified(const Unit* unit) const;

    // --- Mission end and script hooks (game_mission.cpp) ------------------
    // A mission ends once: whatever ends it later (the other side of a battle
    // in which both units die, a script that declares a result again) finds
    // it over and changes nothing.

    void EndMission(Team winner);
    // Speed, technique and total stars, then the turns, kills and losses they
    // were rated on. Without a mission nothing is filled in.
    void CalcStars(int& speedStars, int& techniqueStars, int& totalStars, int& numTurns, int& numKills,
                   int& numLosses) const;

    // What the mission script's commands do to the match.
    void AddDialog(const GameEvent::Dialog& dialog);
    void EndDialog();
    void ScrollTo(int tileX, int tileY);
    void SetTurnLimit(int turnLimit);
    // Campaign matches only, and only for a card name that the card texts
    // know: a script names cards as plain text.
    void GiveCard(const std::string& cardName);

private:
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    enum Channel
    {
        CHANNEL_COMMAND = 0,
        CHANNEL_CHAT = 1
    };

    // Who added a queued command. The wire carries no sender, so commands
    // from the other computer are marked as they come off the socket, and
    // applied only in that computer's turn.
    enum CommandOrigin
    {
        ORIGIN_THIS_COMPUTER,
        ORIGIN_PEER
    };

    struct UndoMoveRecord
    {
        UnitId mUnitId;
        int mTileX;
        int mTileY;
        bool mValid;
    };

    // --- Turn cycle (game.cpp) -------------------------------------------

    void SetUpEvents();
    void SetUpTurn();
    void StartTurn();
    // Rows ascending, then columns: every loop of the turn start follows
    // this order, on both computers of a network match alike.
    void SortUnits();
    static bool UnitSortFunc(const Unit* first, const Unit* second);
    void ApplyNextCommand();
    void WithdrawCardsInPlay();
    bool IsCurrentTeamRemoteUser() const;
    void AllocateFogGrids();

    // --- Network messages (game_network.cpp) -----------------------------

    // A message leaves in one transfer, so that a stalled connection costs
    // one time-out, not one per word.
    template <typename E>
    void WriteToPeer(Channel channel, const E& record)
    {
        MemoryDataStream message;
        int channelWord = channel;
        message.Write(&channelWord);
        EventQueue::WriteEvent<E>(record, message);
        SendToPeer(message);
    }
    void SendToPeer(const MemoryDataStream& message);
    void ReceiveFromPeer();

    // --- Command handlers' helpers (game_handlers.cpp) --------------------

    // Takes the unit and everything it carries out of the match.
    void RemoveUnit(Unit* unit);
    // A carried unit leaves its carrier's cargo; the carrier stays where it is.
    void DetachFromCarrier(const Unit* cargo);
    // After a move the unit faces the way of its last step.
    void UpdateUnitFacing(Unit* unit, const Path& path);
    void UpdateUnitFacing(Unit* unit, Direction direction);
    // Whether `team` still has a unit of the type outside every transport.
    bool HasUncarriedUnitOfType(Team team, UnitType unitType) const;

    // --- Streams (game_files.cpp) ----------------------------------------

    bool LoadMapUnitAndGamestate(DataStream& stream);
    bool AreUnitsConsistent();
    bool LoadPlayers(DataStream& stream);

    // --- Battles (game_battle.cpp) ---------------------------------------

    void DoBattleResult();

    // --- Fog of war (game_fog.cpp) ---------------------------------------

    void UpdateFogOfWar();

    // --- Capture, income and repair (game_capture.cpp) -------------------

    void CheckForCaptureStart(int tileX, int tileY);
    // Takes a capture mark away when a unit of `team` leaves the tile.
    void CheckForCaptureEnd(Team team, int tileX, int tileY);
    // Each capturing unit of the current team wears its building down;
    // taking the enemy capital ends the mission.
    void CaptureBuildings();
    void HealBuildings();
    void CollectIncome();
    void RepairUnits();

    // --- Mission script and its triggers (game_mission.cpp) ---------------

    // False when the mission names a script that cannot be loaded.
    bool LoadScript();
    void FireTurnStartTriggers();
    void FireTimeUpTrigger();
    void CheckForUnitOnCapitalCity();
    void FireMissionOverTriggers(Team winner);
    void FireUnitTypeDestroyedTrigger(Team team, UnitType unitType);
    // Runs the script's commands for the trigger; a match without a script,
    // or a name the script does not use, does nothing.
    void FireTrigger(const std::string& triggerName);

    // --- Members ---------------------------------------------------------

    // Every member has its value of a new editor match here, so that a
    // constructor that fails part way leaves a match that can be destroyed.
    EventQueue* mOutgoingEventQueue = nullptr;
    EventQueue* mCommandQueue = nullptr;
    EventQueue* mChatEventQueue = nullptr;
    MissionInfo* mMissionInfo = nullptr;
    CampaignProgress* mCampaignProgress = nullptr;
    int mState = STATE_SET_UP_TURN;
    Map* mMap = nullptr;
    int* mFogGrids[TEAM_COUNT] = {nullptr, nullptr};
    int mNextUnitId = 0;
    std::vector<Unit*> mUnits;
    Team mCurrentTeam = TEAM_ALLIES;
    UndoMoveRecord mUndoMove = {INVALID_UNIT_ID, 0, 0, false};
    GameEvent::BattleResult mBattleResult;
    Player* mPlayers[TEAM_COUNT] = {nullptr, nullptr};
    GameOptions mGameOptions;
    SocketDataStream* mPeerStream = nullptr;
    int mTurnNumber = 1;
    GameStats mGameStats;
    // One entry per command waiting on the command queue, in queue order.
    std::deque<CommandOrigin> mCommandOrigins;
};
