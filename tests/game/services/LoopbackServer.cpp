// The device tests' loopback HTTP server, built into this program as well: reports are posted
// to it, never to the network.
#include "engine/device/TestHttpServer.cpp"
