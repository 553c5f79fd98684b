#include "mapc/map_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s MAP.txt OUTPUT.map\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    MapText map;
    MapTextError error;
    if (!map.Parse(text.str(), error))
    {
        fprintf(stderr, "%s\n", FormatMapTextError(argv[1], error).c_str());
        return 1;
    }
    return 0;
}
