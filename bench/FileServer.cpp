// Serves a directory over HTTP on 127.0.0.1 for bench/player-side-by-side: prints the port it
// took, then serves until it is stopped.
#include <httplib.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_file_server DIRECTORY\n");
        return 2;
    }
    httplib::Server server;
    if (!server.set_mount_point("/", argv[1]))
        return 1;
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        return 1;
    std::printf("%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
