#pragma once

#include "game/card.h"

// The card kinds. Each one only adds its effect; its texts come from the card
// file through CardFactory.

class PoisonGasCard : public Card
{
public:
    PoisonGasCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class MudCard : public Card
{
public:
    MudCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class RustCard : public Card
{
public:
    RustCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class BlitzCard : public Card
{
public:
    BlitzCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class LiftFogCard : public Card
{
public:
    LiftFogCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class MedicCard : public Card
{
public:
    MedicCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class MechanicCard : public Card
{
public:
    MechanicCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class Funds5000Card : public Card
{
public:
    Funds5000Card(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class Funds10000Card : public Card
{
public:
    Funds10000Card(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class DoubleDamageCard : public Card
{
public:
    DoubleDamageCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class ReinforcementsCard : public Card
{
public:
    ReinforcementsCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class ReloadCard : public Card
{
public:
    ReloadCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class FortifyCard : public Card
{
public:
    FortifyCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class CufflinksCard : public Card
{
public:
    CufflinksCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class DapperPoseCard : public Card
{
public:
    DapperPoseCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class GiltCaneCard : public Card
{
public:
    GiltCaneCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class MonocleCard : public Card
{
public:
    MonocleCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

class MustacheWaxCard : public Card
{
public:
    MustacheWaxCard(const std::string& name, const std::string& picture, const std::string& description)
        : Card(name, picture, description)
    {
    }

    void Execute(Game& game, bool apply) override;
};

// The five experience cards differ only in name and texts.
void PlusOneExperienceCard_Execute(Game& game, bool apply);
