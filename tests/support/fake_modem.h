#pragma once
// A fake GSM modem: a pseudo-terminal whose slave side the program opens as its modem
// port; the test reads what was written from the master side.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <cstdlib>

namespace kv::test {

class FakeModem {
 public:
  FakeModem() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    device_ = QString::fromLocal8Bit(ptsname(master_));
    // held open by the fake itself, so the master never sees the line hang up between sends
    slave_ = ::open(device_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  ~FakeModem() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  FakeModem(const FakeModem&) = delete;
  FakeModem& operator=(const FakeModem&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  QString device() const { return device_; }

  // everything the program wrote so far (kept across calls)
  const QByteArray& received() {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got_.append(buf, n);
    }
    return got_;
  }
  // waits (running the event loop) until the program wrote `bytes` in all
  bool waitFor(const QByteArray& bytes, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (received() != bytes) {
      if (deadline.hasExpired() || !bytes.startsWith(got_)) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // the line settings of the port as the program set them (the slave's)
  termios lineSettings() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString device_;
  QByteArray got_;
};

}  // namespace kv::test
