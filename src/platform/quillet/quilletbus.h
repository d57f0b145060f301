#pragma once

// The message bus of the shell link: the printer's shell program and this program post
// small messages to each other, each a message number with two parameters, in the manner
// of registered window messages.
//
// Every party that wants to receive opens an endpoint, a Unix datagram socket in the bus
// folder. Posting sends the frame to every endpoint in that folder, the poster's own
// included, so a party also sees what it posts. A frame waits up to half a second for an
// endpoint of another process whose queue is full, so a burst of frames all arrives. Message numbers come from the message
// name alone (a hash into 0xC000..0xFFFF), so every party gets the same number for the
// same name without asking anyone.
//
// The bus folder: $QUILLET_BUS when set, else $XDG_RUNTIME_DIR/quillet, else
// /tmp/quillet-<uid>. It is there while some party listens: the first endpoint makes it,
// private to the user, and the last one to close removes it. A folder of that name that
// is not the user's own (or is a link) is refused, and the bus is then unreachable.
//
// No Qt here: this code also builds into the message library libquillet.so.

#include <cstdint>
#include <string>

namespace quillet {

struct Frame
{
    uint32_t magic = 0;
    uint32_t id = 0;      // message number
    uint32_t wParam = 0;
    uint32_t time = 0;    // milliseconds of a monotonic clock when posted
    int64_t lParam = 0;
};
static_assert(sizeof(Frame) == 24, "the frame is 24 bytes on the wire");

inline constexpr uint32_t FrameMagic = 0x314c5551; // "QUL1"

std::string busDirectory();

// The message number of a name: 0xC000..0xFFFF, 0 for a null or empty name.
int messageNumber(const char *name);

// Milliseconds of the monotonic clock, wrapping at 2^32.
uint32_t tickCount();

// Sends the frame to every endpoint of the bus; endpoints whose owner is gone are
// removed. Returns the number of endpoints of other processes that took it (0 when there
// is no bus folder), or -1 when the bus folder is refused or cannot be read.
int broadcast(const Frame &frame);

// Opens an endpoint in the bus folder: a non-blocking datagram socket. Returns its file
// descriptor and stores its path, or returns -1 (errno set).
int openEndpoint(std::string *path);

// Reads the next frame waiting on an endpoint; false when none is waiting. Datagrams that
// are not frames are skipped.
bool readFrame(int fd, Frame *frame);

// Closes the endpoint and removes its socket file, and the bus folder when it was the
// last endpoint there.
void closeEndpoint(int fd, const std::string &path);

} // namespace quillet
