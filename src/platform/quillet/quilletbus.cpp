#include "quilletbus.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillet {

namespace {

constexpr char EndpointSuffix[] = ".sock";
constexpr int SendWaitMicroseconds = 500000;

bool endsWith(const char *text, const char *suffix)
{
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// Endpoints are named "<pid>-<serial>.sock"; the pid tells one's own apart.
long endpointOwner(const char *fileName)
{
    char *end = nullptr;
    const long pid = std::strtol(fileName, &end, 10);
    return end && *end == '-' ? pid : -1;
}

bool fillAddress(sockaddr_un *address, const std::string &path)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

enum class SendResult { Sent, Failed, OwnerGone };

// Sends one frame to one endpoint. Another process's endpoint whose queue is full is
// waited for a little (a burst of frames, such as a framed reply, must all arrive); this
// process's own endpoints are never waited for, since it reads them only later.
SendResult sendTo(const std::string &path, const Frame &frame, bool own)
{
    sockaddr_un address;
    if (!fillAddress(&address, path))
        return SendResult::Failed;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | (own ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0)
        return SendResult::Failed;
    const timeval wait{0, SendWaitMicroseconds};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    SendResult result = SendResult::Failed;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (errno == ECONNREFUSED || errno == ENOTSOCK)
            result = SendResult::OwnerGone;
    } else if (::send(fd, &frame, sizeof frame, MSG_NOSIGNAL) == ssize_t(sizeof frame)) {
        result = SendResult::Sent;
    }
    ::close(fd);
    return result;
}

// Whether the bus folder is there and usable: only a real folder of this user is the bus,
// never one that another user made (or a link that one planted) in a shared place such
// as /tmp. errno is ENOENT when there is none.
bool isBusFolder(const std::string &dir)
{
    struct stat info;
    if (::lstat(dir.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        errno = EACCES;
        return false;
    }
    return true;
}

// Binds a socket to a new endpoint's name in the bus folder, which is made, private to
// the user, when missing. The folder may go between the two (its last endpoint closing
// in another process): it is then made again.
bool bindEndpoint(int fd, const std::string &dir, const std::string &name)
{
    sockaddr_un address;
    if (!fillAddress(&address, name))
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (!isBusFolder(dir))
            return false;
        ::unlink(name.c_str()); // a leftover of an earlier process with the same pid
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return true;
        if (errno != ENOENT)
            return false;
    }
    return false;
}

} // namespace

std::string busDirectory()
{
    if (const char *bus = std::getenv("QUILLET_BUS"); bus && *bus)
        return bus;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/quillet";
    return "/tmp/quillet-" + std::to_string(::getuid());
}

int messageNumber(const char *name)
{
    if (!name || !*name)
        return 0;
    uint32_t hash = 2166136261u; // FNV-1a
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; ++p) {
        hash ^= *p;
        hash *= 16777619u;
    }
    return int(0xC000 + hash % 0x4000);
}

uint32_t tickCount()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

int broadcast(const Frame &frame)
{
    const std::string dir = busDirectory();
    if (!isBusFolder(dir))
        return errno == ENOENT ? 0 : -1; // no folder: nobody listens
    DIR *folder = ::opendir(dir.c_str());
    if (!folder)
        return -1;
    const long self = long(::getpid());
    int reached = 0;
    bool cleared = false;
    while (const dirent *entry = ::readdir(folder)) {
        if (!endsWith(entry->d_name, EndpointSuffix))
            continue;
        const std::string path = dir + '/' + entry->d_name;
        const bool own = endpointOwner(entry->d_name) == self;
        const SendResult result = sendTo(path, frame, own);
        if (result == SendResult::Sent && !own) {
            ++reached;
        } else if (result == SendResult::OwnerGone) {
            ::unlink(path.c_str());
            cleared = true;
        }
    }
    ::closedir(folder);
    // The endpoints of parties that are gone were the last: the folder goes with them.
    if (cleared)
        ::rmdir(dir.c_str());
    return reached;
}

int openEndpoint(std::string *path)
{
    static std::atomic<unsigned> serial{0};
    const std::string dir = busDirectory();
    const std::string name = dir + '/' + std::to_string(::getpid()) + '-' +
                             std::to_string(serial.fetch_add(1)) + EndpointSuffix;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (!bindEndpoint(fd, dir, name)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (path)
        *path = name;
    return fd;
}

bool readFrame(int fd, Frame *frame)
{
    for (;;) {
        Frame received;
        const ssize_t n = ::recv(fd, &received, sizeof received, MSG_DONTWAIT);
        if (n < 0)
            return false;
        if (n == ssize_t(sizeof received) && received.magic == FrameMagic) {
            *frame = received;
            return true;
        }
    }
}

void closeEndpoint(int fd, const std::string &path)
{
    if (fd >= 0)
        ::close(fd);
    if (path.empty())
        return;
    ::unlink(path.c_str());
    // The last endpoint takes the bus folder with it; while others remain it stays.
    const std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        ::rmdir(path.substr(0, slash).c_str());
}

} // namespace quillet
