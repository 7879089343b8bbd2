// TCP sockets on 127.0.0.1 for the test server and the proxy.
#pragma once

namespace fbtest {

// A socket bound to the port on loopback (0: any); -1 when taken. `typeFlags` are added to the socket
// type (SOCK_CLOEXEC).
int bindLoopback(int port, int typeFlags = 0);
// A socket connected to the port on loopback; -1 when nobody there takes it.
int connectLoopback(int port, int typeFlags = 0);

}  // namespace fbtest
