#pragma once

#include "support/match_builder.h"

#include <memory>

// The check tests' boards start as a versus mission in which each team holds
// 1000 in money, both sides played here. Once started, the turn has been set
// up: every turn flag is clear, and tests set the flags their cases need on
// the match's own units.
std::unique_ptr<Game> StartCheckMatch(const MatchBuilder& match, const GameOptions& options = GameOptions());
