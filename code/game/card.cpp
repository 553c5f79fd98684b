/*
 * Stores the three texts that every card kind is built with.
 */
#include "game/card.h"

Card::Card(const std::string& name, const std::string& picture, const std::string& description)
    : mName(name), mPicture(picture), mDescription(description)
{
}

Card::~Card()
{
}
