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
#include "game/path.h"
#include "game/player.h"
#include "game/unit.h"
#include "game/unit_index.h"
#include "utils/assert.h"

#include <deque>
#include <string>
#include <vector>

class CampaignProgress;
class Deck;
class Map;
class MissionInfo;
class Path;
class Script;
class SocketDataStream;
class TileList;

// One match: the map, every unit, the two players, the three event queues
// and the turn cycle. It draws nothing. The battle screen owns it and calls
// Update once a frame; everyone else changes it only by adding commands, and
// it answers with game events, one delivered per frame so that the picture
// can follow the model.
//
// The match is one class spread over several files, one per concern:
//   game.cpp           construction, queues, the turn cycle, the end of turn
//   game_network.cpp   commands and chat lines to and from the other computer
//   game_files.cpp     the match block, the players block and save games
//   game_handlers.cpp  the command handlers
//   game_checks.cpp    whether a command may be applied; reach and attack tiles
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

    // One frame of the match. With `advance` false, or while the match is
    // paused, messages from the other computer and chat lines still come
    // in, but nothing is applied and no game event delivered.
    void Update(bool advance);
    // Updates until every queued command has been applied, so that a screen
    // can act on the result at once. It stops early when the mission is
    // over or the match is paused (a game event delivered on the way may
    // pause it); the commands left wait, in their order, for the match to
    // run again.
    void FlushCommands();

    // The battle screen shows the match's events one at a time, and stops
    // the match while it shows one (an animation, a banner, a question).
    // The pause holds inside FlushCommands too: a second event delivered
    // there would ask the screen for a second state while the first waits.
    // Commands are only delayed by it, never dropped or reordered, so a
    // network match stays in step.
    void SetPaused(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }

    // The only way to change the match. The command is applied in a later
    // update; in a network match it also goes to the other computer, when
    // it is applied here in the turn of this computer's person. Sent any
    // sooner, a command given just after the end of turn (a double click)
    // could reach the other computer after that computer's own next
    // commands, and be applied there where it was dropped here.
    template <typename E>
    void AddCommand(const E& command)
    {
        mCommandQueue->AddEvent<E>(command);
        mQueuedCommands.push_back(QueuedCommand{ORIGIN_THIS_COMPUTER, PeerMessage(CHANNEL_COMMAND, command)});
    }

    template <typename E>
    void AddChatEvent(const E& chatLine)
    {
        mChatEventQueue->AddEvent<E>(chatLine);
        if (mPeerStream)
            SendToPeer(PeerMessage(CHANNEL_CHAT, chatLine));
    }

    EventQueue* GetOutgoingEventQueue() { return mOutgoingEventQueue; }
    EventQueue* GetChatEventQueue() { return mChatEventQueue; }

    // What the other computer may leave waiting. Each update takes in every
    // whole message that has arrived, within PEER_READ_BUDGET_MS, so nothing
    // it sends stands in line for long; a peer that goes past these bounds
    // (more of its commands waiting to be applied than any turn has, or more
    // messages that the match must drop than a sound peer ever sends) is
    // treated as a lost connection.
    static constexpr int MAX_WAITING_PEER_COMMANDS = 4096;
    static constexpr int MAX_DROPPED_PEER_MESSAGES = 64;
    static constexpr unsigned int PEER_READ_BUDGET_MS = 4;

    // --- Reading the match (game.cpp) -----------------------------------

    Map* GetMap() { return mMap; }
    const Map* GetMap() const { return mMap; }

    int GetCurrentState() const { return mState; }
    Team GetCurrentTeam() const { return mCurrentTeam; }
    int GetCurrentTurnNumber() const { return mTurnNumber; }
    bool IsCurrentTeamLocalUser() const;
    int GetTeamMoney(Team team) const;

    int GetUnitCount() const { return static_cast<int>(mUnits.size()); }
    // Changes whenever a unit joins or leaves the match or the units are
    // put in order again: lists of units kept by their readers hold as long
    // as it does not.
    int GetUnitListVersion() const { return mUnitListVersion; }
    // Entry `index` of the unit list, which follows the order of the last
    // sort (rows, then columns) once a turn has started.
    Unit* GetUnitByIndex(int index)
    {
        ASSERT(index >= 0 && index < GetUnitCount());
        return mUnits[static_cast<size_t>(index)];
    }
    const Unit* GetUnitByIndex(int index) const
    {
        ASSERT(index >= 0 && index < GetUnitCount());
        return mUnits[static_cast<size_t>(index)];
    }
    // Null when no unit has the id.
    Unit* GetUnit(UnitId unitId) override;
    const Unit* GetUnit(UnitId unitId) const;
    // The unit standing on the tile (carried units stand on no tile); null
    // for an empty tile or a tile off the map.
    Unit* GetUnit(int tileX, int tileY);
    const Unit* GetUnit(int tileX, int tileY) const;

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

    // --- Fog of war, vision, zones of control and ambush (game_fog.cpp) --
    // With fog of war on, a team sees only what its units see and its own
    // buildings. The answers come from the grids of the last recomputation,
    // which a plain move does not trigger: until another action commits a
    // move, the unit still sees from the tile it left, so that a move cannot
    // be used to peek and then be undone.

    // Whether the tile is fogged for the team; the tile must be on the map.
    bool IsInFogOfWar(int tileX, int tileY, Team team) const;
    // The rule behind the grids, worked out afresh for one tile; tiles off
    // the map are visible.
    bool IsInFogOfWarInternal(int tileX, int tileY, Team team) const;
    bool UnitLiftsFogOfWar(const Unit* unit, int tileX, int tileY, Team team) const;
    // Whether an enemy next to the tile holds the unit in its zone of
    // control. With `respectFog`, enemies that the current team cannot see
    // are passed over: nobody is slowed by what they do not know is there.
    bool ZocTest(const Unit* unit, int tileX, int tileY, bool respectFog) const;
    // The part of the planned path that the unit actually walks: a hidden
    // enemy in the way, or the hidden zone of control of one, stops it, and
    // `ambushed` tells so. The walk never ends on another unit's tile.
    Path CheckForAmbush(const Unit* unit, const Path& path, bool& ambushed) const;
    // Whether a move must stop on the tile because a hidden enemy next to it
    // holds the unit in its zone of control.
    bool CheckForZocAmbush(const Unit* unit, int tileX, int tileY) const;

    // --- Network start (game_network.cpp) --------------------------------

    // The hosting side sends the random seed and the whole match, then keeps
    // the socket as its connection. Gives whether the stream is still good;
    // the start leaves as the connection takes it, over the next updates.
    bool SendOverNetwork(SocketDataStream* stream);
    // The joining side builds the same match with the two people swapped;
    // null (the socket stays the caller's) when what arrives is not sound,
    // or not whole within the stream's time-out. It waits for the start, so
    // it serves programs outside the frame loop; the join screen reads the
    // start across frames (NetworkStartReceiver).
    static Game* ReceiveOverNetwork(SocketDataStream* stream);

    // The same start in steps, for screens that move it across frames
    // without waiting on the network:
    // The bytes the host sends: the seed, then the match; empty when the
    // match cannot be written.
    std::string WriteNetworkStart(int seed) const;
    // The joining side's match from a start read whole, with the two people
    // swapped, and the seed it carries; null when the bytes do not hold a
    // sound start (a stream that ran short reports HadShortRead()).
    static Game* ReadNetworkStart(DataStream& start, int& seed);
    // Once the start has passed: seeds the generator as on the other
    // computer and plays on over the connection, which the match owns.
    void StartNetworkMatch(int seed, SocketDataStream* stream);

    // --- Mission map files (game_map_file.cpp) ---------------------------

    // A mission start from the mission's map file. Null without a mission,
    // when the file cannot be opened or when it does not hold a sound match.
    // The decks (one per team) are the match's in every case: a failed load
    // frees them.
    static Game* LoadMap(const MissionInfo* missionInfo, Player::Type* playerTypes, Deck** decks,
                         const GameOptions& gameOptions, CampaignProgress* campaignProgress);
    // Writes this match as its mission's map file ("data/missions/new.map"
    // without a mission), set up for the allies' first turn. The old file is
    // replaced only by a complete new one; false when that failed.
    bool SaveMap();
    // The same onto a stream of the caller's; gives the stream's state.
    bool SaveMap(DataStream& stream);
    // The same file as SaveMap, written from a copy of the board, units and
    // turn, so that this match goes on where it stands: the map editor
    // saves while its match runs on.
    bool SaveMapFromCopy() const;

    // --- Streams (game_files.cpp) ----------------------------------------

    bool SaveMapUnitAndGamestate(DataStream& stream) const;
    bool SavePlayers(DataStream& stream) const;

    // --- Save games (game_files.cpp) -------------------------------------
    // Every writer goes through a temporary file that replaces the old one
    // only when the whole file was written, and reports any failure.

    // Title, mission name and game type from the start of a save file.
    static bool GetSaveGameHeader(const std::string& path, std::string& title, std::string& missionName,
                                  std::string& gameType);
    void GetSaveGameHeader(std::string& missionName, std::string& gameType) const;
    void GetGameTypeString(bool campaign, std::string& gameType) const;
    bool CanSave() const;

    bool OverwriteSaveGame(const std::string& path, const std::string& title) const;
    // The first folder + "game-<n>.sav" not taken; `folder` ends with "/".
    static std::string GetUnusedSaveGameName(const std::string& folder);
    bool NewSaveGame(const std::string& folder, const std::string& title) const;
    // The match of a save file, or null. The campaign slot receives the
    // campaign read from the file (the caller owns it), or null; a
    // campaign-only file gives a null match with the slot set. A file that
    // holds a match that cannot be read, or one whose sides its kind of
    // match cannot play, gives nothing at all, whatever came before it.
    static Game* LoadGame(const std::string& path, CampaignProgress** campaignProgress);
    static bool SaveGameCampaignProgressOnly(CampaignProgress* campaignProgress);

    // --- Command checks and tile lists (game_checks.cpp) -----------------
    // Asked before a command is offered or added, and again by its handler
    // when it is applied: a command from the other computer may carry any
    // id, tile, slot, direction or index, and every check answers false for
    // a value out of range instead of trusting it. A unit that rides in a
    // transport is off the map and can do nothing, nor be attacked, until it
    // is unloaded.

    bool CanMoveUnit(UnitId unitId) const;
    // The unit may move and can reach the tile: the move's handler applies
    // the same rule.
    bool CanMoveUnit(const GameCommand::MoveUnit& command) const;
    // Whether the unit may fire at this distance now; a unit that has moved
    // may still fire at a neighbour. `counterattack` is set when the unit
    // would fire back, outside its own turn.
    bool CanUnitAttack(const Unit* unit, int distance, bool counterattack) const;
    // Whether the attacker could fire at the target from where both stand:
    // an enemy that its team can see, within reach of one of its guns.
    bool CanUnitAttack(const Unit* attacker, const Unit* target) const;
    bool CanAttackUnit(const Unit* attacker, const Unit* defender, bool counterattack) const;
    // `prediction` plays no part: a forecast obeys the same rules as a battle.
    bool CanAttackUnit(const GameCommand::Attack& command, bool prediction) const;
    bool CanUnitWait(UnitId unitId) const;
    bool CanUndoMove() const;
    bool CanUndoMove(UnitId unitId) const;
    UnitId GetUndoMoveUnitId() const;
    bool CanAffordToBuyUnit(UnitType unitType) const;
    bool CanBuyUnit(const GameCommand::BuyUnit& command) const;
    // When `path` is given it is set to null, and on success receives the
    // mover's path, a new object owned by the caller.
    bool CanMergeUnits(const GameCommand::MergeUnits& command, Path** path) const;
    bool CanLoadUnitForTransport(const GameCommand::LoadUnitForTransport& command, Path** path) const;
    bool CanUnloadUnitFromTransport(const GameCommand::UnloadUnitFromTransport& command) const;
    // A done transport may be woken to unload its cargo.
    bool CanUnfreezeUnit(UnitId unitId) const;
    // One card at a time: none may be played while another is in play.
    bool CanPlayCard(const GameCommand::PlayCard& command) const;
    bool IsCardInPlay(Team team) const;
    bool IsCardInPlay(Team team, const std::string& cardName) const;

    // The tiles the unit may end its move on this turn, rows from the top,
    // and, when `costs` is given, the movement each costs. Both lists stay
    // empty for a unit that may not move.
    void GetListOfTilesThatUnitCanMoveTo(const Unit* unit, TileList& tiles, std::vector<int>* costs) const;
    // The tiles the unit could fire at this turn or next, for either team's
    // units, moved or not; a tile may be listed more than once.
    // `ignoreUnits` lets the reach pass through every unit.
    void GetListOfTilesThatUnitCanPotentiallyAttack(const Unit* unit, TileList& tiles, bool ignoreUnits) const;
    // A machine gun fires only into a cone that opens down the board from
    // its tile. The cone's tiles on the board are appended to `tiles`.
    void GetListOfTilesThatMachineGunCanPotentiallyAttack(const Unit* unit, TileList& tiles) const;
    // The unloads the carrier may make now, one per free direction, always
    // of its first cargo slot.
    void GetListOfPossibleUnloadUnitCommands(UnitId unitId,
                                             std::vector<GameCommand::UnloadUnitFromTransport>& commands) const;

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
    // from the other computer are marked as they come off the socket. Each
    // computer's commands are applied only in the turn of its own person,
    // on both computers alike.
    enum CommandOrigin
    {
        ORIGIN_THIS_COMPUTER,
        ORIGIN_PEER
    };

    struct QueuedCommand
    {
        CommandOrigin mOrigin;
        // What goes to the other computer if this computer's command is
        // applied; empty for the other computer's and outside a network match.
        std::string mMessage;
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
    // Connected, in the turn of the other computer's person: only that
    // computer's commands count now.
    bool IsWaitingForPeer() const;
    void AllocateFogGrids();

    // --- Network messages (game_network.cpp) -----------------------------

    // The whole message for the record, to be written in one piece; empty
    // outside a network match.
    template <typename E>
    std::string PeerMessage(Channel channel, const E& record) const
    {
        if (!mPeerStream)
            return std::string();
        MemoryDataStream message;
        int channelWord = channel;
        message.Write(&channelWord);
        EventQueue::WriteEvent<E>(record, message);
        return message.GetBytes();
    }
    void SendToPeer(std::string message);
    // Takes in every whole message that has arrived, within the budget.
    void ReceiveFromPeer();
    // Whether the next message has arrived whole; false also when the
    // connection is lost, or now found lost.
    bool HasWholePeerMessage();
    void ReadPeerMessage();
    void CountDroppedPeerMessage();
    // Ends the connection to a peer that broke the bounds above.
    void GiveUpPeer(const char* reason);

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
    // Whether a new unit can still get an id: ids are never reused, and the
    // counter stops at its bound.
    bool HasUnitIdLeft() const;

    // --- Streams (game_files.cpp) ----------------------------------------

    // Whether the players are ones this kind of match is played with: a
    // save may name any types.
    bool HasPlayableSides() const;

    bool LoadMapUnitAndGamestate(DataStream& stream);
    bool AreUnitsConsistent();
    bool LoadPlayers(DataStream& stream);
    // The mission, players, options and match block of a save game and of
    // the network start.
    bool SaveWholeMatch(DataStream& stream) const;
    // Whether every file the mission names lies inside the content folder.
    bool NamesOnlyContentFiles() const;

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
    // "user" for the allies, "cpu" for the axis.
    static const char* GetTriggerTeamWord(Team team);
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
    int mUnitListVersion = 0;
    // The same units by id.
    UnitIndex mUnitsById;
    Team mCurrentTeam = TEAM_ALLIES;
    UndoMoveRecord mUndoMove = {INVALID_UNIT_ID, 0, 0, false};
    GameEvent::BattleResult mBattleResult;
    Player* mPlayers[TEAM_COUNT] = {nullptr, nullptr};
    GameOptions mGameOptions;
    SocketDataStream* mPeerStream = nullptr;
    int mTurnNumber = 1;
    GameStats mGameStats;
    // One entry per command waiting on the command queue, in queue order.
    std::deque<QueuedCommand> mQueuedCommands;
    // How many of them came from the other computer.
    int mWaitingPeerCommands = 0;
    // Messages from the other computer that the match had to drop.
    int mDroppedPeerMessages = 0;
    // The mission's script (game_script.cpp), or null when it names none.
    Script* mScript = nullptr;
    bool mPaused = false;
};
