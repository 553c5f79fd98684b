#pragma once

#include <string>

// "$" and the digits grouped by three with commas, "-" in front of the "$"
// when negative: 1234567 gives "$1,234,567", -2500 gives "-$2,500".
std::string FormatMoneyString(int amount);
