#include "app/frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/all_balance.h"
#include "core/dbnames.h"
#include "core/firm_data.h"
#include "core/guarded.h"
#include "core/print.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/datebox.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/keyflow.h"

namespace kv::app {

using platform::FromVbColor;
using platform::Icon;
using platform::Make;
using platform::MakeAt;

namespace {

const QColor kLoginBlue(100, 149, 237);

// which header of a frame an item stands under
QString GroupOf(const QString& control) {
  static const std::map<QString, QString> groups{
      {"Image15", "lbl_general"}, {"sale_image", "lbl_general"}, {"Image19", "lbl_multi"}, {"Image44", "lbl_multi"},
      {"Image3", "lbl_trading"},  {"img_sale", "lbl_trading"},   {"img_load", "lbl_trading"}, {"order_image", "lbl_trading"},
      {"Image28", "lbl_trading"}, {"img_mtm", "lbl_reports"},    {"Image18", "lbl_reports"}, {"Image23", "lbl_reports"},
      {"tabstock", "lbl_reports"}, {"Image43", "Label28"},       {"Image42", "Label28"},     {"Image76", "Label28"},
      {"Image75", "lbl_stk_sale"}, {"Image32", "lbl_stk_sale"},  {"Image77", "lbl_stk_sale"}};
  auto it = groups.find(control);
  return it == groups.end() ? QString() : it->second;
}

struct Header {
  QString name, text;
};

std::vector<Header> HeadersOf(const QString& frame) {
  if (frame == "daily_transactions")
    return {{"lbl_general", "Arrival && Sale"}, {"lbl_multi", "Multi Party Arrival Mode"}, {"lbl_trading", "Trading"},
            {"lbl_reports", "Reports"}};
  if (frame == "stkframe")
    return {{"Label28", "For Return/Cold Storage Purpose"}, {"lbl_stk_sale", "For Sale/Loading Purpose"}};
  if (frame == "master_frame") return {{"lbl_masters", "Masters"}};
  if (frame == "crates_frame") return {{"lbl_crates", "Crates Management"}};
  if (frame == "reportframe") return {{"lbl_reportframe", "Reports"}};
  if (frame == "financial_frame") return {{"lbl_financial_frame", "Finacial Reports"}};
  return {{"", ""}};  // the cold store frame's header is an item of its own
}

QPixmap Backdrop(int w, int h) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(230, 240, 255));
  g.setColorAt(1, QColor(180, 205, 245));
  p.fillRect(pm.rect(), g);
  p.setPen(QColor(120, 150, 200));
  QFont f = p.font();
  f.setPixelSize(h / 8);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, "Kelvora");
  return pm;
}

}  // namespace

frm_main::frm_main(core::Session& s) : platform::Screen(nullptr), s_(s), login_(s) {
  setObjectName("frm_main");
  setAttribute(Qt::WA_DeleteOnClose, false);
  s_.screens.setMainWindow(this);
  crep_ = std::make_unique<platform::PrintJob>(s_.newPrintJob());
  MenuHost host;
  host.showMenuFrame = [this](const QString& f) { ShowMenuFrame(f); };
  host.login = [this] { Command2_Click(); };
  host.closeWindow = [this] { close(); };
  host.quitNow = [this] { s_.endProgram(); };
  host.showLoginFace = [this] { ShowLoginFace(); };
  host.isChecked = [this](const QString& name) { return ticked(name); };
  host.allBalance = [this] { all_bal_Click(); };
  actions_ = std::make_unique<MenuActions>(s_, host);

  resize(platform::Twips(20400), platform::Twips(11040));
  BuildLoginFace();
  BuildMenuFace();
  setKeyPreview([this](QKeyEvent* e) { return KeyDown(e); });

  Timer1 = Make<QTimer>(this, "Timer1");
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, &frm_main::Timer1_Timer);
  Timer1->start();

  Form_Load();
}

frm_main::~frm_main() = default;

QWidget* frm_main::control(const QString& name) const { return findChild<QWidget*>(name); }

bool frm_main::ticked(const QString& name) const {
  auto* c = findChild<QCheckBox*>(name);
  return c && c->isChecked();
}

// ------------------------------------------------------------------ building

void frm_main::BuildLoginFace() {
  login_frame = MakeAt<QFrame>(this, "login_frame", 10680, 0, 8415, 8175);
  login_frame->setAutoFillBackground(true);
  auto* g = new QGridLayout(login_frame);
  g->setContentsMargins(24, 16, 24, 16);

  auto* title = Make<QLabel>(login_frame, "Label72", "Kelvora");
  QFont tf = title->font();
  tf.setPointSize(26);
  tf.setBold(true);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  auto* tag = Make<ClickLabel>(login_frame, "Label15",
                               "A Customised Business Software Solution  for Commission Agents,Traders and loaders");
  tag->setWordWrap(true);
  tag->setAlignment(Qt::AlignCenter);
  connect(tag, &ClickLabel::clicked, this, [this] {
    if (!s_.login.login_user.isEmpty()) actions_->Open("cntrct_grid");
  });
  g->addWidget(title, 0, 0, 1, 2);
  g->addWidget(tag, 1, 0, 1, 2);

  cmb_company = Make<QComboBox>(login_frame, "cmb_company");
  tuname = Make<QLineEdit>(login_frame, "tuname");
  tpass = Make<QLineEdit>(login_frame, "tpass");
  tpass->setEchoMode(QLineEdit::Password);
  cmb_fin = Make<QComboBox>(login_frame, "cmb_fin");
  cmb_lang = Make<QComboBox>(login_frame, "cmb_lang");
  int r = 2;
  g->addWidget(Make<QLabel>(login_frame, "Label70", "Company "), r, 0);
  g->addWidget(cmb_company, r++, 1);
  g->addWidget(Make<QLabel>(login_frame, "Label69", "User Name"), r, 0);
  g->addWidget(tuname, r++, 1);
  g->addWidget(Make<QLabel>(login_frame, "Label68", "Password"), r, 0);
  g->addWidget(tpass, r++, 1);
  g->addWidget(Make<QLabel>(login_frame, "Label71", "Financial Year"), r, 0);
  g->addWidget(cmb_fin, r++, 1);

  auto* dateFrame = Make<QGroupBox>(login_frame, "date_Frame");
  auto* dl = new QGridLayout(dateFrame);
  auto* effective = Make<ClickLabel>(dateFrame, "Label55", "Effective Data");
  QFont bf = effective->font();
  bf.setBold(true);
  effective->setFont(bf);
  connect(effective, &ClickLabel::clicked, this, [this] {
    if (!s_.login.login_user.isEmpty()) ShowMenuFrame("daily_transactions");
  });
  gdate1 = Make<platform::DateBox>(dateFrame, "gdate1");
  gdate2 = Make<platform::DateBox>(dateFrame, "gdate2");
  dl->addWidget(effective, 0, 0, 1, 2);
  dl->addWidget(gdate1, 1, 0);
  dl->addWidget(gdate2, 1, 1);
  g->addWidget(dateFrame, r++, 0, 1, 2);

  g->addWidget(Make<QLabel>(login_frame, "Label61", "Language"), r, 0);
  g->addWidget(cmb_lang, r++, 1);

  auto* buttons = new QHBoxLayout;
  auto* loginPic = Make<ClickLabel>(login_frame, "Image27");
  loginPic->setPixmap(TilePicture("Login", 32, QColor(0, 120, 60)));
  loginPic->setCursor(Qt::PointingHandCursor);
  connect(loginPic, &ClickLabel::clicked, this, &frm_main::Command2_Click);
  Command2 = Make<QPushButton>(login_frame, "Command2", "&Login");
  Command3 = Make<QPushButton>(login_frame, "Command3", "E&xit");
  Command1 = Make<QPushButton>(login_frame, "Command1", "&x");
  auto* exitPic = Make<ClickLabel>(login_frame, "img_Exit");
  exitPic->setPixmap(TilePicture("Exit", 32, QColor(170, 40, 60)));
  exitPic->setCursor(Qt::PointingHandCursor);
  connect(exitPic, &ClickLabel::clicked, this, [this] { close(); });
  buttons->addWidget(loginPic);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  buttons->addWidget(Command1);
  buttons->addWidget(exitPic);
  g->addLayout(buttons, r++, 0, 1, 2);

  progress1 = Make<QProgressBar>(login_frame, "progress1");
  progress1->setRange(0, 100);
  progress1->setValue(0);
  progress1->setTextVisible(false);
  g->addWidget(progress1, r++, 0, 1, 2);
  g->addWidget(Make<QLabel>(login_frame, "Label26", "Best Viewed at screen Resolution 1366 x 768"), r++, 0, 1, 2);

  connect(Command2, &QPushButton::clicked, this, &frm_main::Command2_Click);
  setExitButton(Command3);
  connect(Command1, &QPushButton::clicked, this, [this] { actions_->host().quitNow(); });
  connect(cmb_company, qOverload<int>(&QComboBox::activated), this, &frm_main::cmb_company_Click);
  connect(cmb_fin, &QComboBox::currentTextChanged, this, [this](const QString& t) { s_.login.fin_year = t; });

  // keyboard flow of the login panel: Enter runs down to the login, Up goes back a box
  flow().on(cmb_company).next(tuname);
  flow().on(tuname).next(tpass).onKey(Qt::Key_Up, [this] { cmb_company->setFocus(); });
  flow().on(tpass).next(cmb_fin).onKey(Qt::Key_Up, [this] { tuname->setFocus(); });
  flow().on(cmb_fin).onEnter([this] {
    if (s_.settings.edition().loginAsksPeriod()) gdate1->setFocus();
    else Command2_Click();
    return true;
  });
  flow().on(gdate1).kind(platform::FieldKind::Date).next(gdate2);
  flow().on(gdate2).kind(platform::FieldKind::Date).onEnter([this] {
    Command2_Click();
    return true;
  });
}

void frm_main::BuildMenuFace() {
  menu_left = MakeAt<QFrame>(this, "menu_left", 0, 240, 1935, 10695);
  top_shape = MakeAt<QFrame>(menu_left, "top_shape", 240, 0, 1455, 1455);
  top_shape->setStyleSheet("background-color: rgb(255,255,255); border-radius: 12px;");
  auto* leftLay = new QVBoxLayout(menu_left);
  leftLay->setContentsMargins(4, 4, 4, 4);

  low_frame = MakeAt<QFrame>(this, "low_frame", 2040, 8760, 16335, 2175);
  new QHBoxLayout(low_frame);

  cap1 = MakeAt<QLabel>(this, "cap1", 2520, 3000, 12735, 495, "Kelvora");
  cap2 = MakeAt<QLabel>(this, "cap2", 2400, 2520, 13335, 375,
                        ShownCaption("A Complete Software for Commision Agents && Traders "));
  for (QLabel* c : {cap1, cap2}) {
    QFont f = c->font();
    f.setBold(true);
    f.setPointSize(c == cap1 ? 18 : 12);
    c->setFont(f);
    c->setAlignment(Qt::AlignCenter);
  }
  myimage = MakeAt<QLabel>(this, "myimage", 2520, 3240, 13125, 6330, "");
  myimage->setPixmap(Backdrop(myimage->width(), myimage->height()));
  myimage->lower();

  for (const QString& f : kMenuFrames) {
    auto* fr = new QFrame(this);
    fr->setObjectName(f);
    fr->setFrameShape(QFrame::NoFrame);
    fr->resize(platform::Twips(16335), platform::Twips(2280));
    auto* lay = new QHBoxLayout(fr);
    lay->setContentsMargins(4, 2, 4, 2);
    for (const Header& h : HeadersOf(f)) {
      auto* group = new QWidget(fr);
      group->setObjectName("group_" + (h.name.isEmpty() ? f : h.name));
      auto* gl = new QVBoxLayout(group);
      gl->setContentsMargins(2, 0, 2, 0);
      if (!h.name.isEmpty()) {
        auto* hl = new ClickLabel(ShownCaption(h.text), group);
        hl->setObjectName(h.name);
        QFont hf = hl->font();
        hf.setBold(true);
        hl->setFont(hf);
        gl->addWidget(hl);
        if (h.name == "Label28")  // releasing the mouse over it shows the masters
          connect(hl, &ClickLabel::released, this, [this] { ShowMenuFrame("master_frame"); });
      }
      auto* row = new QWidget(group);
      row->setObjectName("row_" + (h.name.isEmpty() ? f : h.name));
      new QHBoxLayout(row);
      row->layout()->setContentsMargins(0, 0, 0, 0);
      gl->addWidget(row);
      lay->addWidget(group);
    }
    lay->addStretch();
    frames[f] = fr;
  }

  for (const MenuItem& item : BuildMenu(*actions_)) {
    QWidget* parent = nullptr;
    if (item.frame == "menu_left") parent = menu_left;
    else if (item.frame == "low_frame") parent = low_frame;
    else {
      QFrame* fr = frames.at(item.frame);
      QString group = GroupOf(item.picture);
      auto headers = HeadersOf(item.frame);
      QString rowName = "row_" + (group.isEmpty() ? (headers.front().name.isEmpty() ? item.frame : headers.front().name) : group);
      parent = fr->findChild<QWidget*>(rowName);
    }
    QWidget* w = MakeMenuItemWidget(item, s_.screens, parent);
    parent->layout()->addWidget(w);
  }
  leftLay->addStretch();

  // the "Cold Store Sale" caption turns green under the mouse and brown when pressed
  if (auto* cold = findChild<ClickLabel*>("Label33")) {
    connect(cold, &ClickLabel::hovered, cold, [cold] { cold->setStyleSheet("color: rgb(0,255,0);"); });
    connect(cold, &ClickLabel::pressed, cold, [cold] { cold->setStyleSheet("color: rgb(192,64,0);"); });
  }
}

// ------------------------------------------------------------------ load and activation

void frm_main::Form_Load() {
  cmb_lang->addItems({"English", "Hindi", "Panjabi"});
  cmb_lang->setCurrentIndex(0);
  cmb_lang->setEnabled(false);
  SetBackground(kLoginBlue);
  const QDate today = s_.clock.today();
  gdate1->setDate(today.addDays(-7));
  gdate2->setDate(today);
  s_.login.exchange_segment = 0;

  core::Guarded(s_.dialogs, "frm_main (firm list)", [&] { login_.LoadCompanyList(); });
  if (login_.companies().empty()) {
    s_.dialogs.message("Please Contact Software Vendor", "No Active Company Defined", Icon::Critical);
    s_.endProgram();
    return;
  }
  for (const auto& c : login_.companies()) cmb_company->addItem(c.name);
  login_.SetYearsFromToday();
  cmb_company->setCurrentIndex(0);
  cmb_company_Click(0);

  // centre the login panel on the designed height and the screen's width
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1366, 768);
  login_frame->move(std::max(0, width() / 2 - login_frame->width() / 2),
                    platform::Twips(11040) / 2 - login_frame->height() / 2);
  Q_UNUSED(screen);
  HideMenuFrames();

  // the year list: the year databases on the server; the current financial year is
  // chosen when there is a database for it
  QStringList years;
  core::Guarded(s_.dialogs, "frm_main (year list)", [&] { years = core::OfferedYears(s_.db(), s_.login.db_prefix); });
  cmb_fin->addItems(years);
  const QString current = QString::number(s_.login.start_year) + QString::number(s_.login.end_year);
  int idx = years.indexOf(current);
  if (idx < 0) idx = years.indexOf(s_.config.startup_year);
  if (idx < 0) idx = years.size() - 1;
  cmb_fin->setCurrentIndex(idx);
  s_.login.fin_year = cmb_fin->currentText();

  login_frame->show();
  login_frame->setEnabled(true);
  HideMenuFramesForLogin();
  menu_left->hide();
  low_frame->hide();
  cap1->hide();
  cap2->hide();
  myimage->hide();
}

void frm_main::SetCaption(const QString& years) {
  setWindowTitle("A Complete - : (Kelvora)     " + s_.firm.company_name + " ( " + years + ")");
}

void frm_main::SetBackground(const QColor& c) {
  setStyleSheet(QString("kv--app--frm_main, QFrame#login_frame { background-color: rgb(%1,%2,%3); }")
                    .arg(c.red())
                    .arg(c.green())
                    .arg(c.blue()));
}

void frm_main::cmb_company_Click(int index) {
  login_.PickCompany(index);
  SetCaption(QString("%1-%2").arg(s_.login.start_year).arg(s_.login.end_year));
}

void frm_main::Form_Activate() {
  SetCaption(QString("%1-%2").arg(s_.login.start_year).arg(s_.login.end_year));
  if (QWidget* load = control("img_load")) load->setVisible(s_.firm.loading_enabled);
  const int style = s_.settings.entryStyle();
  const bool single = style == 0 || style == 3 || style == 4;
  const bool multi = style == 1 || style == 3 || style == 4;
  for (const char* n : {"item_Image15", "item_sale_image", "lbl_general"})
    if (QWidget* w = control(n)) w->setVisible(single);
  for (const char* n : {"item_Image19", "item_Image44", "lbl_multi"})
    if (QWidget* w = control(n)) w->setVisible(multi);
  // the login face starts in the user box; a box the user is in keeps the focus, also when a
  // message box of the login (or another program) gave the window back
  if (login_frame->isVisible() && !login_frame->isAncestorOf(focusWidget())) FocusUserName();
}

void frm_main::FocusUserName() {
  tuname->setFocus(Qt::OtherFocusReason);
  tuname->selectAll();
}

void frm_main::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QWidget::changeEvent(e);
}

// ------------------------------------------------------------------ login

void frm_main::Command2_Click() {
  LoginRequest r;
  r.companyIndex = cmb_company->currentIndex();
  r.user = tuname->text();
  r.password = tpass->text();
  r.yearPair = cmb_fin->currentText();
  r.fromDate = gdate1->dateText();
  r.toDate = gdate2->dateText();
  login_.PickCompany(r.companyIndex);
  const LoginOutcome outcome = login_.Login(r);
  if (outcome == LoginOutcome::Rejected) {
    // the login face stays as it was, colours included, for another try
    tuname->clear();
    FocusUserName();
    tpass->clear();
    return;
  }
  if (outcome != LoginOutcome::Accepted) return;
  SetBackground(Qt::white);
  tpass->clear();
  SetCaption(s_.login.caption_fin_year);
  setFocus();
  Timer1->setInterval(150);
  Timer1_Timer();
  ShowMenuFace();
  const int n = s_.firm.firm_no;
  const bool orderFirm = n >= 1 && n <= core::FirmState::kMaxFirms && core::VbVal(s_.firm.firm_cont_types[n]) == 6;
  if (!orderFirm)
    if (auto* l = findChild<QLabel*>("Label40")) l->setText("Sale Entry");
  Form_Activate();
  RunLanding(s_, LandingHost{[this] { hide(); }});
}

void frm_main::ShowMenuFace() {
  login_frame->hide();
  menu_left->show();
  ShowMenuFrame("master_frame");
  if (QWidget* q = control("img_quit")) q->show();
  low_frame->show();
  myimage->show();
  cap1->show();
  cap2->show();
}

void frm_main::Timer1_Timer() { progress1->setValue(progress1->value() < 100 ? progress1->value() + 20 : 0); }

// ------------------------------------------------------------------ frames

void frm_main::HideMenuFrames() {
  for (auto& [name, f] : frames) f->hide();
}

void frm_main::HideMenuFramesForLogin() {
  for (const char* n : {"master_frame", "daily_transactions", "reportframe", "financial_frame"}) frames.at(n)->hide();
}

void frm_main::PlaceMenuFrames() {
  // the frame slot: the top of the top tile's backdrop, the left of the subtitle
  const int top = menu_left->y() + top_shape->y();
  for (auto& [name, f] : frames) f->move(cap2->x(), top);
}

void frm_main::ShowMenuFrame(const QString& frame) {
  HideMenuFrames();
  PlaceMenuFrames();
  frames.at(frame)->show();
  frames.at(frame)->raise();
}

QString frm_main::shownFrame() const {
  for (const auto& [name, f] : frames)
    if (f->isVisibleTo(const_cast<frm_main*>(this))) return name;
  return {};
}

void frm_main::ShowLoginFace() {
  if (!s_.screens.closeAll()) return;  // a screen kept itself open
  login_frame->show();
  FocusUserName();
  low_frame->hide();
  menu_left->hide();
  myimage->hide();
  SetBackground(kLoginBlue);
  cap2->hide();
  HideMenuFramesForLogin();
}

bool frm_main::KeyDown(QKeyEvent* e) { return actions_->KeyDown(e->key(), e->modifiers()); }

// ------------------------------------------------------------------ ending

bool frm_main::queryClose() {
  if (s_.ended || s_.ending) return true;
  if (s_.dialogs.message("Are you sure you want to quit?", "Kelvora ", Icon::Question, platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return false;
  return s_.endProgram();
}

// ------------------------------------------------------------------ all balance

void frm_main::all_bal_Click() {
  // a blank city is every city
  const QString city =
      s_.dialogs.input("Please Enter City Name\n(leave it blank for all cities)", "All Balance").trimmed();
  std::vector<CrateBalanceLine> lines;
  if (!core::Guarded(s_.dialogs, "frm_main (All Balance)", [&] { lines = ComputeAllBalance(s_, city); })) return;
  core::StagedPrint p;
  p.table = "dbill";
  for (const CrateBalanceLine& l : lines)
    p.rows.push_back(
        {{"cust_name", l.name}, {"packing", l.packing}, {"qty", l.qty()}, {"rate1", 0}, {"rate2", 0}, {"rate3", 0}});
  if (!lines.empty()) setWindowTitle(QString("%1 / %1").arg(lines.size()));  // the rows staged, of all
  p.header = core::FirmHeader::BillContacts;
  p.formulas = {"mdate = '" + (city.isEmpty() ? QString("All Cities") : "City: " + city) + "'"};
  // the firm's name and address head the report even when no party holds crates
  const QVariantMap header = core::FirmHeaderColumns(s_, p.header);
  for (auto it = header.begin(); it != header.end(); ++it)
    p.formulas << it.key() + " = '" + it.value().toString() + "'";
  p.report = QDir(s_.config.reportDir()).filePath(ticked("Newf") ? "crbalnew.rpt" : "cr_bal.rpt");
  core::PrintStaged(s_, *crep_, p);
}

}  // namespace kv::app
