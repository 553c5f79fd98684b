#include "support/shipped_content.h"

#include "game/card_factory.h"
#include "game/game_tables.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ShippedContent
{
    std::string Path(const std::string& relative)
    {
        return std::string(CORVELLAN_SOURCE_DIR) + "/" + relative;
    }

    void CreateTables()
    {
        if (GameTables::GetSingleton())
            return;
        if (!GameTables::CreateSingleton(Path("data/tables.txt")) ||
            GameTables::GetSingleton()->GetLoadResult() != GameTables::LOAD_COMPLETE)
        {
            std::fprintf(stderr, "fuzz: the shipped unit tables cannot be read\n");
            std::exit(2);
        }
    }

    void CreateCardFactory()
    {
        if (CardFactory::GetSingleton())
            return;
        if (!CardFactory::CreateSingleton(Path("data/cards.txt")))
        {
            std::fprintf(stderr, "fuzz: the shipped card texts cannot be read\n");
            std::exit(2);
        }
    }

    const std::vector<std::string>& CardNames()
    {
        static std::vector<std::string> names;
        if (names.empty())
        {
            // Only the name lines matter here: name: "Poison Gas"
            std::ifstream in(Path("data/cards.txt"));
            const std::string prefix = "name: \"";
            std::string line;
            while (std::getline(in, line))
            {
                if (line.compare(0, prefix.size(), prefix) == 0 && line.size() > prefix.size())
                    names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
            }
            if (names.empty())
            {
                std::fprintf(stderr, "fuzz: no card names in the shipped card texts\n");
                std::exit(2);
            }
        }
        return names;
    }
}
