#include "data/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace th {

namespace {

int wakeFds[2] = {-1, -1};
std::atomic<int> lastSignal{0};

extern "C" void onTerminationSignal(int sig) {
  lastSignal.store(sig);
  const int saved = errno;
  if (wakeFds[1] >= 0) {
    const char c = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &c, 1);
  }
  errno = saved;
}

}  // namespace

TerminationSignals& TerminationSignals::instance() {
  static TerminationSignals* s = new TerminationSignals;  // lives to the end of the process
  return *s;
}

TerminationSignals::TerminationSignals() {
  if (::pipe(wakeFds) == 0) {
    for (int fd : wakeFds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
  }
  claim();
}

void TerminationSignals::claim() {
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

bool TerminationSignals::pending() { return lastSignal.load() != 0; }

int TerminationSignals::last() { return lastSignal.load(); }

void TerminationSignals::readPipe() {
  char buf[16];
  int sig = 0;
  while (::read(wakeFds[0], buf, sizeof(buf)) > 0) sig = buf[0];
  if (sig) emit received(sig);
}

}  // namespace th
