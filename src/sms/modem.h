#pragma once
// The GSM modem's send dialogue over a serial port, and the rules a sending screen
// picks by its name: the two pauses of a send and the way a long text is split.
//
// A send opens the port for that one message: text mode ("AT+CMGF=1"), a pause,
// the number ("AT+CMGS=\"<number>\""), a pause, the text ended by Ctrl-Z, and the
// port is closed at once. The modem's answers are not read; only failures of the
// port itself come back. Pauses let the event loop run, so the window stays usable.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kv::core { struct InstallConfig; }

namespace kv::sms {

// The two pauses of a send, in seconds.
struct SmsPauses {
  int after_text_mode = 2;  // after "AT+CMGF=1"
  int after_number = 1;     // after "AT+CMGS="
  bool operator==(const SmsPauses&) const = default;
};

// The pauses of the screen of that name: 5 s and 5 s on the slow-modem screens (outstanding, crate balance, multi-party arrival ...),
// 2 s and 1 s on every other screen.
SmsPauses PausesForScreen(const QString& screen);

// How a screen family asks before a send and splits a long text (longer than 120
// characters once trimmed of blanks; the parts are cut from the text as it is).
enum class SmsSplit {
  Ledger,     // part 1 = characters 1-116, part 2 = up to 220 from 117; one question per part
  SaleEntry,  // part 1 = characters 1-120, part 2 = up to 220 from 121; one question for both
  Whole,      // one question, the text whole
};
SmsSplit SplitForScreen(const QString& screen);
// The messages a text goes out as for that family (one for a short text).
QStringList SmsParts(const QString& text, SmsSplit split);

// Blanks removed at both ends (blanks only, as the length rules count them).
QString TrimBlanks(const QString& s);

// The device of modem port n: the configured device ("%1" standing for n) or /dev/ttyUSB<n>.
QString ModemDevicePath(const core::InstallConfig& config, int port);

// A failure of the port: the port layer's error number and its description.
struct PortError {
  int number = 0;
  QString description;
  // the text the screen shows: "Error: " + number + " - " + description
  QString message() const { return "Error: " + QString::number(number) + " - " + description; }
};

// Waits n seconds while the event loop runs, so the window keeps reacting.
void WaitSeconds(int seconds);

// The send dialogue on one port device: the panel's MSComm1.
class ModemPort : public QObject {
  Q_OBJECT
 public:
  using Waiter = std::function<void(int seconds)>;
  explicit ModemPort(QObject* parent = nullptr);

  void setPauses(SmsPauses p) { pauses_ = p; }
  SmsPauses pauses() const { return pauses_; }
  // the pause routine; WaitSeconds unless a test puts its own
  void setWaiter(Waiter w) { waiter_ = std::move(w); }

  // Opens `device` (19200 baud, no parity, 8 data bits, 1 stop bit, RTS/CTS handshaking,
  // RTS and DTR on), writes the three steps with the pauses between and closes it.
  // The number goes between the quotes exactly as given; the text unchanged. Both go out
  // as single-byte text (Latin-1; a character outside it becomes '?').
  // Returns the port failure that ended the send, or nothing when all was written.
  std::optional<PortError> send(const QString& device, const QString& number, const QString& text);

  // The bytes a send writes, in order.
  static QByteArray TextModeCommand();
  static QByteArray NumberCommand(const QString& number);
  static QByteArray TextBytes(const QString& text);

 signals:
  // every command and text written, before it goes out ("<< " is the log's business)
  void written(const QString& text);

 private:
  SmsPauses pauses_;
  Waiter waiter_;
};

}  // namespace kv::sms
