#pragma once

#include "game/game_events.h"
#include "game/unit.h"
#include "game_view/game_view_state.h"
#include "game_view/unit_view.h"

#include <list>
#include <vector>

class TextWidget;

namespace GameViewStates
{
    // The shots of a battle the match has already decided: the attacker
    // fires, the damage rises over the defender, and a stroke later the
    // counter-attack does the same the other way; the sounds follow the
    // guns. The views take the battle's end values before the match goes
    // on. Clicks do nothing meanwhile.
    class DoBattle : public GameViewState
    {
    public:
        // A timed piece of the battle; finished pieces are deleted.
        class Particle
        {
        public:
            virtual ~Particle();
            // True once the particle has finished.
            virtual bool Update(float dt) = 0;
        };

        // Starts an action of a unit view after a delay.
        class DoActionParticle : public Particle
        {
        public:
            DoActionParticle(UnitView* unitView, UnitView::Action action, float delay);
            bool Update(float dt) override;

        private:
            UnitView* mUnitView;
            UnitView::Action mAction;
            float mDelay;
            float mTime;
        };

        // After a delay the damage (or "Miss") appears over a unit, whose
        // shown health drops to the battle's end value at that moment; the
        // text rises 25 px over a stroke and fades in its second half. Over
        // a unit the view team cannot see nothing appears: the health still
        // changes, but the hidden unit is not given away.
        class DamageParticle : public Particle
        {
        public:
            DamageParticle(float delay, int damage, UnitView* unitView, int endHealth, int x, int y,
                           GroupWidget* parent);
            ~DamageParticle() override;
            bool Update(float dt) override;

            const TextWidget* GetText() const { return mText; }

        private:
            enum Mode
            {
                MODE_WAITING = 0,
                MODE_RISING = 1
            };

            UnitView* mUnitView;
            int mEndHealth;
            int mStartY;
            GroupWidget* mParent;
            TextWidget* mText;
            Mode mMode;
            float mDelay;
            float mTime;
        };

        DoBattle(GameView* gameView, const GameEvent::BattleResult& result);
        ~DoBattle() override;

        void OnEnter() override;
        void Update(float dt) override;
        void OnExit() override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;

        // The file of the shot, "" for a silent one.
        static const char* DetermineAttackSound(UnitType unitType, Unit::Gun gun);

        // The damage texts of the strokes still running, in order.
        std::vector<const TextWidget*> GetDamageTexts() const;

    private:
        void Exit();

        GameEvent::BattleResult mResult;
        UnitView* mAttacker;
        UnitView* mDefender;
        std::list<Particle*> mParticles;
    };
}
