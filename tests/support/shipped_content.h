#pragma once

#include <gtest/gtest.h>

// The shipped unit tables alone, loaded once for a whole test program.
class ShippedTablesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// The shipped unit tables and card texts, loaded once for a whole test
// program: units need the tables, decks and campaigns the card texts.
class ShippedContentEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};
