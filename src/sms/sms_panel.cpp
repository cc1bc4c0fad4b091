#include "sms/sms_panel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/session.h"
#include "platform/controls.h"
#include "platform/geometry.h"

namespace kv::sms {

using platform::Icon;
using platform::MakeAt;
using platform::SetGeometryTwips;

namespace {
constexpr int kLogLines = 5000;  // the log keeps its newest lines
}

SmsPanel::SmsPanel(core::Session& s, const QString& hostScreen, QWidget* host, const QString& frameName)
    : QFrame(host), s_(s), host_screen_(hostScreen), split_(SplitForScreen(hostScreen)) {
  setObjectName(frameName);
  setFrameShape(QFrame::Box);
  BuildControls(host);
  MSComm1->setPauses(PausesForScreen(hostScreen));
  hide();
}

SmsPanel::~SmsPanel() {
  if (guarded_) guarded_->removeEventFilter(this);
}

void SmsPanel::BuildControls(QWidget* host) {
  SetGeometryTwips(this, 0, 0, 4800, 2280);
  lblNumber = MakeAt<QLabel>(this, "lblNumber", 120, 240, 1200, 255, "Mobile No");
  txtNumber = MakeAt<QLineEdit>(this, "txtNumber", 1440, 200, 3120, 315);
  lblMessage = MakeAt<QLabel>(this, "lblMessage", 120, 640, 1200, 255, "Message:");
  txtMessage = MakeAt<QPlainTextEdit>(this, "txtMessage", 1440, 600, 3120, 1080);
  btnSend = MakeAt<QPushButton>(this, "btnSend", 1440, 1800, 1200, 375, "Send");
  btnQuit = MakeAt<QPushButton>(this, "btnQuit", 3360, 1800, 1200, 375, "Quit");

  txtLog = platform::Make<QPlainTextEdit>(host, "txtLog");
  txtLog->setReadOnly(true);
  txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtLog->setMaximumBlockCount(kLogLines);

  MSComm1 = platform::Make<ModemPort>(this, "MSComm1");
  connect(MSComm1, &ModemPort::written, this, [this](const QString& text) { ModemLog("<< " + text); });
  connect(btnSend, &QPushButton::clicked, this, [this] { btnSend_Click(); });
  connect(btnQuit, &QPushButton::clicked, this, &SmsPanel::btnQuit_Click);
}

QString SmsPanel::MessageText() const {
  QString t = txtMessage->toPlainText();
  // a text the screen put in goes out as it was given, unless it was typed over since
  if (t == shown_text_) return given_text_;
  return t.replace('\n', "\r\n");
}

void SmsPanel::setMessageText(const QString& text) {
  given_text_ = text;
  txtMessage->setPlainText(QString(text).replace("\r\n", "\n"));
  shown_text_ = txtMessage->toPlainText();
}

void SmsPanel::ModemLog(const QString& text) {
  QString line = s_.clock.now().toString("dd/MM/yyyy hh:mm:ss") + " " + text;
  line.replace("\r\n", "\n").replace('\r', '\n');
  // a line of the log box ends where the next one starts
  if (line.endsWith('\n')) line.chop(1);
  txtLog->appendPlainText(line);
  txtLog->moveCursor(QTextCursor::End);
  txtLog->ensureCursorVisible();
}

void SmsPanel::SetControlsEnabled(bool on) {
  txtNumber->setEnabled(on);
  txtMessage->setEnabled(on);
  btnSend->setEnabled(on);
  btnQuit->setEnabled(on);
}

bool SmsPanel::btnSend_Click() {
  if (sending_) return false;
  sending_ = true;
  SetControlsEnabled(false);
  guarded_ = window();
  guarded_->installEventFilter(this);

  const QString device = ModemDevicePath(s_.config, s_.login.comm_port);
  const std::optional<PortError> failure = MSComm1->send(device, txtNumber->text(), MessageText());

  guarded_->removeEventFilter(this);
  guarded_ = nullptr;
  SetControlsEnabled(true);
  sending_ = false;
  if (failure) s_.dialogs.message(failure->message(), {}, Icon::Critical);
  return !failure;
}

void SmsPanel::btnQuit_Click() {
  if (sending_) return;
  if (quit_ == QuitAction::HidePanel) {
    hide();
    return;
  }
  const QPointer<SmsPanel> self(this);
  window()->close();
  if (self) hide();
}

int SmsPanel::AskAndSendSms(const QString& number, const QString& text) {
  const QStringList parts = SmsParts(text, split_);
  const auto ask = [this] {
    return s_.dialogs.yes("Want to Send SMS to this Person", "SMS Permission", Icon::None);
  };
  int sent = 0;
  const auto sendPart = [&](const QString& part) {
    txtNumber->setText(number);
    setMessageText(part);
    if (btnSend_Click()) ++sent;
  };
  txtNumber->setText(number);
  setMessageText(parts.first());
  show();
  if (split_ == SmsSplit::Ledger) {
    // each part is asked for on its own
    for (const QString& part : parts) {
      setMessageText(part);
      if (ask()) sendPart(part);
    }
  } else if (ask()) {
    for (const QString& part : parts) sendPart(part);
  }
  hide();
  return sent;
}

bool SmsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == guarded_ && event->type() == QEvent::Close && sending_) {
    // the host stays open while its modem is being talked to
    event->ignore();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace kv::sms
