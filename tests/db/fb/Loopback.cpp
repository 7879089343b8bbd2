// TCP sockets on 127.0.0.1 for the test server and the proxy.
#include "Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fbtest {

namespace {

// A socket on which `attach` (bind or connect) was done with the loopback address of the port.
template<typename Attach>
int loopbackSocket(int port, int typeFlags, Attach attach)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | typeFlags, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (attach(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int bindLoopback(int port, int typeFlags)
{
    return loopbackSocket(port, typeFlags, ::bind);
}

int connectLoopback(int port, int typeFlags)
{
    return loopbackSocket(port, typeFlags, ::connect);
}

}  // namespace fbtest
