#include "ShopApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--help") == 0)) {
        std::fprintf(argc > 2 ? stderr : stdout, "Usage: tilsa-shop [JOB.tilsa-job | CUTLIST.csv]\n"
                                                 "Plans cut lists in a window; man tilsa-shop explains it.\n");
        return argc > 2 ? 2 : 0;
    }
    return runShop(argc == 2 ? argv[1] : "");
}
