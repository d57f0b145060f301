/*
 * Hands the arguments to kelvaneMain and passes its result through endProgram.
 */
#include "startup.h"

int main(int argc, char **argv)
{
    return endProgram(kelvaneMain(argc, argv));
}
