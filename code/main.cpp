#include "application/application.h"

int main(int argc, char** argv)
{
    return Application::Run(argc, argv, Application::FirstScreenMaker());
}
