#include "game/card_kinds.h"

#include "utils/assert.h"

// The effects act on the match, which is not part of the build yet: no card
// can be played before it is, so reaching one of these is a broken rule.

void PoisonGasCard::Execute(Game&, bool) { ASSERT(false); }
void MudCard::Execute(Game&, bool) { ASSERT(false); }
void RustCard::Execute(Game&, bool) { ASSERT(false); }
void BlitzCard::Execute(Game&, bool) { ASSERT(false); }
void LiftFogCard::Execute(Game&, bool) { ASSERT(false); }
void MedicCard::Execute(Game&, bool) { ASSERT(false); }
void MechanicCard::Execute(Game&, bool) { ASSERT(false); }
void Funds5000Card::Execute(Game&, bool) { ASSERT(false); }
void Funds10000Card::Execute(Game&, bool) { ASSERT(false); }
void DoubleDamageCard::Execute(Game&, bool) { ASSERT(false); }
void ReinforcementsCard::Execute(Game&, bool) { ASSERT(false); }
void ReloadCard::Execute(Game&, bool) { ASSERT(false); }
void FortifyCard::Execute(Game&, bool) { ASSERT(false); }
void PlusOneExperienceCard_Execute(Game&, bool) { ASSERT(false); }
void CufflinksCard::Execute(Game&, bool) { ASSERT(false); }
void DapperPoseCard::Execute(Game&, bool) { ASSERT(false); }
void GiltCaneCard::Execute(Game&, bool) { ASSERT(false); }
void MonocleCard::Execute(Game&, bool) { ASSERT(false); }
void MustacheWaxCard::Execute(Game&, bool) { ASSERT(false); }
