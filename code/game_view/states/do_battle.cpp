/*
 * Plays back a battle the match has already decided, as a list of timed particles. OnEnter queues
 * the attacker's shot and its damage text at time 0. On a counter-attack it adds the defender's
 * shot and damage one stroke later, plus the matching sounds. Update ticks each particle every
 * frame and deletes those that report they are done. When the list is empty, the battle's end
 * values go into both unit views and the turn state takes over. OnExit sets both views idle,
 * brings back scrolling, and only then lets the match run.
 */
#include "game_view/states/do_battle.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/battle_timing.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

#include <algorithm>
#include <string>

namespace GameViewStates
{
    // A virtual destructor, so that deleting through Particle* runs DamageParticle's destructor,
    // which removes its text.
    DoBattle::Particle::~Particle() = default;

    DoBattle::DoActionParticle::DoActionParticle(UnitView* unitView, UnitView::Action action, float delay)
        : mUnitView(unitView), mAction(action), mDelay(delay), mTime(0.0f)
    {
    }

    // Returns false while waiting. Once the delay has passed, it starts the action and reports
    // done, so it is deleted in that same frame. A delay of 0 fires on the first Update.
    bool DoBattle::DoActionParticle::Update(float dt)
    {
        mTime += dt;
        if (mTime < mDelay)
            return false;
        mUnitView->DoAction(mAction);
        return true;
    }

    DoBattle::DamageParticle::DamageParticle(float delay, int damage, UnitView* unitView, int endHealth, int x,
                                             int y, GroupWidget* parent)
        : mUnitView(unitView), mEndHealth(endHealth), mStartY(0), mParent(parent), mText(nullptr),
          mMode(MODE_WAITING), mDelay(delay), mTime(0.0f)
    {
        // Damage below 1 shows "Miss". So 0 gives "Miss", and 12 gives "12".
        const std::string text = damage < 1 ? std::string("Miss") : std::to_string(damage);
        mText = new TextWidget(0, 0, text, RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 30),
                               Colour(1.0f, 1.0f, 0.0f, 1.0f));
        // Centres the text on the given point. For example, a 40-pixel-wide text at x 300 starts
        // at 280.
        mText->SetX(x - mText->GetSizeX() / 2);
        mText->SetY(y - mText->GetSizeY() / 2);
        // The centred top, from which the rise is measured.
        mStartY = mText->GetY();
        mParent->AddChild(mText);
        // Invisible during the delay; Update shows it when the stroke lands.
        mText->SetAlpha(0.0f);
    }

    DoBattle::DamageParticle::~DamageParticle()
    {
        // Takes the text off the parent when the particle is deleted, so a finished stroke leaves
        // no text behind.
        mParent->RemoveChild(mText);
    }

    bool DoBattle::DamageParticle::Update(float dt)
    {
        const float strokeTime = BattleTiming::GetStrokeTime();
        switch (mMode)
        {
        case MODE_WAITING:
            mTime += dt;
            if (mTime >= mDelay)
            {
                // The shown health drops at the moment the number appears, not when the battle
                // begins.
                mUnitView->SetDisplayHealth(mEndHealth);
                if (mUnitView->CanBeSeen())
                    mText->SetAlpha(1.0f);
                else
                    mText->SetVisible(false);
                // mTime restarts, so the rise is measured from the hit.
                mTime = 0.0f;
                mMode = MODE_RISING;
            }
            return false;
        case MODE_RISING:
            mTime += dt;
            // Opaque through the first half of the rise, fading in the second.
            mText->SetAlpha(std::min(1.0f, std::max(0.0f, 2.0f * (1.0f - mTime / strokeTime))));
            // Rises 25 pixels over one stroke. With strokeTime 0.5 and mTime 0.25, the text is 12
            // pixels above mStartY and alpha is 2 * (1 - 0.5) = 1. At mTime 0.4, alpha is 0.4.
            mText->SetY(mStartY - static_cast<int>(mTime * 25.0f / strokeTime));
            // Done once a whole stroke has passed. DoBattle then deletes it at once.
            return mTime >= strokeTime;
        }
        // Reached only with a mode outside the two handled. Returning true lets the particle be
        // removed.
        ASSERT(false);
        return true;
    }

    // Looks up both unit views once, by the result's unit ids. The particles keep these pointers.
    DoBattle::DoBattle(GameView* gameView, const GameEvent::BattleResult& result)
        : GameViewState(gameView), mResult(result), mAttacker(gameView->GetUnitView(result.GetAttackerUnitId())),
          mDefender(gameView->GetUnitView(result.GetDefenderUnitId()))
    {
    }

    DoBattle::~DoBattle()
    {
        // Deletes particles still running when the state is destroyed. DamageParticle's destructor
        // removes its text.
        for (Particle* particle : mParticles)
            delete particle;
    }

    // Chooses the sound by the firing unit's type. Only the battleship depends on the gun: GUN_1
    // gives the shell and GUN_2 the machine gun. Any other gun, or an unlisted type, gives "".
    const char* DoBattle::DetermineAttackSound(UnitType unitType, Unit::Gun gun)
    {
        switch (unitType)
        {
        case UNIT_TYPE_INFANTRY:
        case UNIT_TYPE_SNIPER:
            return "data/sounds/attack/rifle.wav";
        case UNIT_TYPE_ARTILLERY:
        case UNIT_TYPE_TANK:
            return "data/sounds/attack/shell.wav";
        case UNIT_TYPE_ANTI_AIR:
        case UNIT_TYPE_FIGHTER:
            return "data/sounds/attack/machine_gun.wav";
        case UNIT_TYPE_BATTLESHIP:
            // Heavy guns and anti-aircraft guns.
            if (gun == Unit::GUN_1)
                return "data/sounds/attack/shell.wav";
            if (gun == Unit::GUN_2)
                return "data/sounds/attack/machine_gun.wav";
            return "";
        case UNIT_TYPE_CRUISER:
            return "data/sounds/attack/shell.wav";
        case UNIT_TYPE_ZEPPELIN:
        case UNIT_TYPE_BOMBER:
            return "data/sounds/attack/bomb.wav";
        case UNIT_TYPE_FLAMETHROWER:
            return "data/sounds/attack/flamethrower.wav";
        case UNIT_TYPE_TORPEDO_BOAT:
            return "data/sounds/attack/torpedo.wav";
        default:
            return "";
        }
    }

    std::vector<const TextWidget*> DoBattle::GetDamageTexts() const
    {
        std::vector<const TextWidget*> texts;
        for (const Particle* particle : mParticles)
            if (const DamageParticle* damage = dynamic_cast<const DamageParticle*>(particle))
                texts.push_back(damage->GetText());
        return texts;
    }

    void DoBattle::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        const Game& game = mGameView->GetGame();
        const Unit* attacker = game.GetUnit(mResult.GetAttackerUnitId());
        const Unit* defender = game.GetUnit(mResult.GetDefenderUnitId());
        ASSERT(attacker && defender);
        // The tile distance feeds ChooseGun, whose gun here picks only the sound; the damage comes
        // from the result.
        const int distance = game.GetMap()->GetDistance(attacker->GetTileX(), attacker->GetTileY(),
                                                         defender->GetTileX(), defender->GetTileY());
        AudioSys* audio = AudioSys::GetSingleton();

        // false marks the attacker's own shot; the counter-attack below passes true.
        const Unit::Gun attackerGun = Unit::ChooseGun(attacker, defender->GetUnitType(), distance, false);
        int x = 0;
        int y = 0;
        // The damage text stands over the unit that was hit, so the attacker's stroke uses the
        // defender's screen position.
        mDefender->GetScreenPos(x, y);
        // Both first-stroke particles have delay 0 and start on the first Update.
        mParticles.push_back(new DoActionParticle(mAttacker, UnitView::ACTION_ATTACK, 0.0f));
        mParticles.push_back(new DamageParticle(0.0f, mResult.GetDefenderDamageReceived(), mDefender,
                                                mResult.GetDefenderEndHealth(), x, y, this));
        const std::string attackSound = DetermineAttackSound(attacker->GetUnitType(), attackerGun);
        if (!attackSound.empty())
            audio->QueueSound(attackSound, 0.0f);

        // Without a counter-attack only two particles run, and the battle ends after one stroke.
        if (!mResult.WasCounterattack())
            return;
        const float strokeTime = BattleTiming::GetStrokeTime();
        const Unit::Gun defenderGun = Unit::ChooseGun(defender, attacker->GetUnitType(), distance, true);
        mAttacker->GetScreenPos(x, y);
        // The counter-attack waits one stroke, so the defender fires just as the attacker's damage
        // text finishes rising.
        mParticles.push_back(new DoActionParticle(mDefender, UnitView::ACTION_ATTACK, strokeTime));
        mParticles.push_back(new DamageParticle(strokeTime, mResult.GetAttackerDamageReceived(), mAttacker,
                                                mResult.GetAttackerEndHealth(), x, y, this));
        const std::string counterSound = DetermineAttackSound(defender->GetUnitType(), defenderGun);
        if (!counterSound.empty())
            audio->QueueSound(counterSound, strokeTime);
    }

    void DoBattle::Update(float dt)
    {
        GameViewState::Update(dt);
        // Ticks particles in the order they were added. erase returns the next iterator, so
        // deleting during the walk skips none.
        for (auto it = mParticles.begin(); it != mParticles.end();)
        {
            if ((*it)->Update(dt))
            {
                delete *it;
                it = mParticles.erase(it);
            }
            else
            {
                ++it;
            }
        }
        // OnEnter always queues at least two particles, so this happens only once the strokes have
        // finished.
        if (mParticles.empty())
            Exit();
    }

    bool DoBattle::OnMouseButtonDown(MouseButton, int, int)
    {
        return false;
    }

    void DoBattle::Exit()
    {
        // Experience and the defender's suppression are shown only here. The health values repeat
        // what the damage particles already set.
        mAttacker->SetDisplayHealth(mResult.GetAttackerEndHealth());
        mAttacker->SetDisplayExperience(mResult.GetAttackerEndExperience());
        mDefender->SetDisplayHealth(mResult.GetDefenderEndHealth());
        mDefender->SetDisplaySuppression(mResult.GetDefenderEndSuppression());
        mDefender->SetDisplayExperience(mResult.GetDefenderEndExperience());
        // OnExit runs when the turn state takes over, and it lets the match go on.
        mGameView->SetState(new TurnInProgress(mGameView));
    }

    void DoBattle::OnExit()
    {
        // Both views leave their attack animation for the idle action.
        mAttacker->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
        mDefender->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
        mGameView->SetScrollingEnabled(true);
        mGameView->GetMapView()->ClearAllActionIndicators();
        // Only now: a game event delivered in the frame that queued the
        // turn state could queue a second state.
        mGameView->SetUpdateGame(true);
    }
}
