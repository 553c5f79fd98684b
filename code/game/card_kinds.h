#pragma once

#include "game/card.h"

// The card kinds. Each one only adds its effect; its texts come from the card
// file through CardFactory. Effects act on the side whose turn it is, since
// a card is only ever played in its owner's turn and withdrawn at the set-up
// of that owner's next turn.

class PoisonGasCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class MudCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class RustCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class BlitzCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class LiftFogCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class MedicCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class MechanicCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class Funds5000Card : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class Funds10000Card : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class DoubleDamageCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class ReinforcementsCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class ReloadCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class FortifyCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

// The five experience cards differ only in name and texts, so they share
// their effect.
class PlusOneExperienceCard : public Card
{
public:
    using Card::Card;

    void Execute(Game& game, bool apply) override;
};

class CufflinksCard : public PlusOneExperienceCard
{
public:
    using PlusOneExperienceCard::PlusOneExperienceCard;
};

class DapperPoseCard : public PlusOneExperienceCard
{
public:
    using PlusOneExperienceCard::PlusOneExperienceCard;
};

class GiltCaneCard : public PlusOneExperienceCard
{
public:
    using PlusOneExperienceCard::PlusOneExperienceCard;
};

class MonocleCard : public PlusOneExperienceCard
{
public:
    using PlusOneExperienceCard::PlusOneExperienceCard;
};

class MustacheWaxCard : public PlusOneExperienceCard
{
public:
    using PlusOneExperienceCard::PlusOneExperienceCard;
};
