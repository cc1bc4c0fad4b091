#include "sms/modem.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

#include "core/config.h"

namespace kv::sms {

namespace {

// screens whose modem is given 5 s after each command
const QStringList kSlowScreens{"caret_bal",     "arrival",          "nCust_bill",   "outstand",     "out_caret",
                               "caret_summ",    "multi_arrival",    "multi_bikri_module", "outstand_new",
                               "ledger_mandi"};
const QStringList kLedgerScreens{"ledger",  "led_out",     "led_xw",   "led_wqz",  "led_f1",
                                 "led_f2",  "led_bill",    "led_int",  "led_sub",  "led_crt_amt",
                                 "led_bank", "led_club",   "led_farmer_sub", "led_farmer"};
const QStringList kSaleEntryScreens{"frm_daily",   "frm_trading",   "opening",    "order",     "sale",
                                    "sale1",       "sale_new",      "challan",    "challan_summ", "correction",
                                    "load_Rec",    "caret_entry",   "caret_voc_new", "open_trial", "trd_open",
                                    "prf_open",    "stk_arrival",   "tabstock1",  "stk_load",
                                    "ncbill"};

constexpr int kLongText = 120;       // a trimmed text longer than this is split
constexpr int kSecondPartMax = 220;  // the second part's most characters
constexpr int kWriteTimeoutMs = 10000;

PortError ErrorOf(const QSerialPort& port) {
  return {static_cast<int>(port.error()), port.errorString()};
}

// Hands the bytes to the driver; the event loop runs while the port takes them.
bool WriteAll(QSerialPort& port, const QByteArray& bytes) {
  if (port.write(bytes) != bytes.size()) return false;
  const QDeadlineTimer deadline(kWriteTimeoutMs);
  while (port.bytesToWrite() > 0) {
    if (port.error() != QSerialPort::NoError) return false;
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QObject::connect(&port, &QSerialPort::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(&port, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::max<qint64>(1, deadline.remainingTime()), &loop, &QEventLoop::quit);
    loop.exec();
  }
  return port.error() == QSerialPort::NoError;
}

}  // namespace

QString TrimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.mid(b, e - b);
}

SmsPauses PausesForScreen(const QString& screen) {
  if (kSlowScreens.contains(screen, Qt::CaseInsensitive)) return {5, 5};
  return {2, 1};
}

SmsSplit SplitForScreen(const QString& screen) {
  if (kLedgerScreens.contains(screen, Qt::CaseInsensitive)) return SmsSplit::Ledger;
  if (kSaleEntryScreens.contains(screen, Qt::CaseInsensitive)) return SmsSplit::SaleEntry;
  return SmsSplit::Whole;
}

QStringList SmsParts(const QString& text, SmsSplit split) {
  if (split == SmsSplit::Whole || TrimBlanks(text).size() <= kLongText) return {text};
  const int first = split == SmsSplit::Ledger ? 116 : 120;
  return {text.left(first), text.mid(first, kSecondPartMax)};
}

QString ModemDevicePath(const core::InstallConfig& config, int port) {
  if (!config.modem_device.isEmpty()) {
    QString d = config.modem_device;
    return d.replace("%1", QString::number(port));
  }
  return "/dev/ttyUSB" + QString::number(port);
}

void WaitSeconds(int seconds) {
  if (seconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
}

ModemPort::ModemPort(QObject* parent) : QObject(parent), waiter_(WaitSeconds) {}

QByteArray ModemPort::TextModeCommand() { return "AT+CMGF=1\r\n"; }

QByteArray ModemPort::NumberCommand(const QString& number) {
  return "AT+CMGS=\"" + number.toLatin1() + "\"\r\n";
}

QByteArray ModemPort::TextBytes(const QString& text) { return text.toLatin1() + char(26); }

std::optional<PortError> ModemPort::send(const QString& device, const QString& number, const QString& text) {
  QSerialPort port;
  port.setPortName(device);
  port.setBaudRate(QSerialPort::Baud19200);
  port.setParity(QSerialPort::NoParity);
  port.setDataBits(QSerialPort::Data8);
  port.setStopBits(QSerialPort::OneStop);
  port.setFlowControl(QSerialPort::HardwareControl);
  if (!port.open(QIODevice::ReadWrite)) return ErrorOf(port);
  // Opening raises RTS and DTR; with RTS/CTS handshaking the driver keeps RTS. DTR is set
  // once more for adapters that drop it; a line the device has no control for (a
  // pseudo-terminal) is no failure of the send.
  port.setDataTerminalReady(true);
  port.clearError();

  const auto step = [&](const QString& logged, const QByteArray& bytes) {
    emit written(logged);
    return WriteAll(port, bytes);
  };
  const auto fail = [&]() -> std::optional<PortError> {
    PortError e = ErrorOf(port);
    if (e.number == QSerialPort::NoError) e = {QSerialPort::TimeoutError, "The modem port did not take the text"};
    if (port.isOpen()) port.close();
    return e;
  };

  if (!step(QString::fromLatin1(TextModeCommand()), TextModeCommand())) return fail();
  waiter_(pauses_.after_text_mode);
  if (port.error() != QSerialPort::NoError) return fail();
  if (!step("AT+CMGS=\"" + number + "\"\r\n", NumberCommand(number))) return fail();
  waiter_(pauses_.after_number);
  if (port.error() != QSerialPort::NoError) return fail();
  if (!step(text + QChar(26), TextBytes(text))) return fail();
  if (port.isOpen()) port.close();
  return std::nullopt;
}

}  // namespace kv::sms
