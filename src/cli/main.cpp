#include "CommandLine.h"
#include "cutting/lp/SolverHeap.h"

#include <iostream>

int main(int argc, char** argv)
{
    keepHeapRoomForSolves();
    return plannerMain(argc, argv, std::cout, std::cerr);
}
