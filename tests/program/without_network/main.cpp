#include "application/application.h"

// The game as players start it, on a computer whose networking cannot be
// started: this definition stands in for SDL_net's.
extern "C" int SDLNet_Init()
{
    return -1;
}

int main(int argc, char** argv)
{
    return Application::Run(argc, argv, Application::FirstScreenMaker());
}
