#include "CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    return plannerMain(argc, argv, std::cout, std::cerr);
}
