// A remote-inspector variable left in the environment opens no port through
// which another program could reach the document and its plans.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

// A loopback port that nothing listens on: bound for a moment, then freed.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// The listening TCP sockets of the machine, as `ss -ltn` lists them.
std::string listening() {
  std::string out;
  if (std::FILE* ss = ::popen("ss -ltnH", "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, ss)) > 0;) out.append(buffer, n);
    ::pclose(ss);
  }
  return out;
}

bool listensOn(const std::string& sockets, int port) {
  std::string address = std::to_string(port);  // as ":<port> " after the host
  address.insert(address.begin(), ':');
  address.push_back(' ');
  return sockets.find(address) != std::string::npos;
}

TEST(RemoteInspector, TheVariablesOpenNoPortAndAreNamed) {
  const int server = freePort();
  const int http = freePort();
  const std::string before = listening();
  ASSERT_FALSE(before.empty()) << "ss -ltn lists nothing";
  ASSERT_FALSE(listensOn(before, server) || listensOn(before, http));

  TempDir home;
  std::vector<std::string> environment = hostEnvironment(home.path());
  environment.push_back("WEBKIT_INSPECTOR_SERVER=127.0.0.1:" + std::to_string(server));
  environment.push_back("WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:" + std::to_string(http));
  HostSession host(VUO_HOST_DRIVER, environment);
  ASSERT_TRUE(host.loaded()) << host.process().errorOutput();
  // WebKit would have opened them with the view's first context, before the
  // document loaded.
  const std::string after = listening();
  EXPECT_FALSE(listensOn(after, server)) << after;
  EXPECT_FALSE(listensOn(after, http)) << after;
  const std::string said = host.process().errorOutput();
  for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"}) {
    EXPECT_NE(said.find(std::string("vuo: ") + name +
                        " is set, and is ignored: it would let other programs on this computer "
                        "read and change the plans through the window\n"),
              std::string::npos)
        << said;
  }
  EXPECT_EQ(host.close(), 0);
}

}  // namespace
}  // namespace vuo::integration
