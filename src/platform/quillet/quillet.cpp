// libquillet.so: the message library of the shell link. The program loads it at run
// time from the shell folder and uses its two entries; the shell program uses the same.
#include "quilletbus.h"

#define QUILLET_EXPORT extern "C" __attribute__((visibility("default")))

// The message number for a name (the same in every process), 0 on failure.
QUILLET_EXPORT int RegMsg(const char *name)
{
    return quillet::messageNumber(name);
}

// Posts a message to every party of the bus, this process's own endpoints included.
// True when another process took it.
QUILLET_EXPORT bool PostMsg(unsigned int id, unsigned int wParam, long lParam)
{
    quillet::Frame frame;
    frame.magic = quillet::FrameMagic;
    frame.id = id;
    frame.wParam = wParam;
    frame.lParam = lParam;
    frame.time = quillet::tickCount();
    return quillet::broadcast(frame) > 0;
}
