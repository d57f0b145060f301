#include "startup.h"

int main(int argc, char **argv)
{
    return kelvaneMain(argc, argv);
}
