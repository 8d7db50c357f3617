/*
 * Sends the state text as one datagram to the socket the environment names, on a descriptor opened
 * and closed within the call.
 */
#include "service_notifier.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ServiceNotifier {

bool notify(const QByteArray& state)
{
    const char* name = std::getenv("NOTIFY_SOCKET");
    if (!name || !*name)
        return true;
    const size_t length = std::strlen(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The length must stay below the size of sun_path, so that a path keeps its terminating zero.
    if ((name[0] != '/' && name[0] != '@') || length >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name, length);
    if (name[0] == '@')
        address.sun_path[0] = '\0'; // abstract: the name is not a file and has no terminating zero
    // "/run/n" counts 6 bytes and its zero, "@app" just 4: Linux takes every counted byte as part
    // of an abstract name.
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + length + (name[0] == '@' ? 0 : 1));

    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const ssize_t sent = ::sendto(fd, state.constData(), size_t(state.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), size);
    ::close(fd);
    return sent == state.size();
}

} // namespace ServiceNotifier
