#include "app/consoles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/menu_widgets.h"
#include "core/session.h"
#include "platform/geometry.h"
#include "platform/window.h"

namespace kv::app {

Console::Console(core::Session& s, const QString& name, const QString& caption, std::vector<MenuItem> items,
                 std::function<bool()> mainHidden)
    : s_(s), mainHidden_(std::move(mainHidden)) {
  setObjectName(name);
  setWindowTitle(caption);
  auto* lay = new QHBoxLayout(this);
  for (const MenuItem& i : items) lay->addWidget(MakeMenuItemWidget(i, s_.screens, this));
  setStyleSheet("kv--app--Console { background-color: rgb(100,149,237); } QLabel { color: white; font-weight: bold; }");
}

void Console::closeEvent(QCloseEvent* e) {
  if (mainHidden_ && mainHidden_() && !s_.ended && !s_.ending) {
    // no window would be left: closing the console ends the program
    e->ignore();
    if (s_.endProgram()) e->accept();
    return;
  }
  e->accept();
}

namespace {

MenuItem Pic(const QString& pic, const QString& caption, std::function<void()> act, QStringList screens = {}) {
  MenuItem i;
  i.caption = caption;
  i.picture = pic;
  i.captionControl = "lbl_" + pic;
  i.onPicture = std::move(act);
  i.screens = std::move(screens);
  return i;
}

MenuItem Cap(const QString& label, const QString& caption, std::function<void()> act, QStringList screens = {}) {
  MenuItem i;
  i.caption = caption;
  i.captionControl = label;
  i.onCaption = std::move(act);
  i.screens = std::move(screens);
  return i;
}

QString ShopCaption(core::Session& s) {
  return QString("Veg Trading Module %1-%2").arg(s.login.start_year).arg(s.login.end_year);
}

}  // namespace

void RegisterConsoles(core::Session& s, std::function<bool()> mainHidden) {
  core::Session* sp = &s;
  auto open = [sp](const QString& n) { return [sp, n] { sp->screens.open(n); }; };
  auto trd = [sp](const QString& table) {
    return [sp, table] {
      sp->handover.entry_table = table;
      sp->handover.sell_from_arrival = false;
      sp->screens.open("trd_open");
    };
  };
  auto cashBook = [sp] {
    sp->handover.cashbook_kind = 1;
    sp->screens.open(sp->settings.agent() || sp->settings.edition().agentCashBook() ? "aNEWCASHBK" : "gNEWCASHBK");
  };
  auto account = [sp] {
    sp->handover.party_form_caller = 1;
    sp->screens.open("frm_client");
  };
  auto balance = [sp](const QString& m) {
    return [sp, m] {
      sp->handover.balance_mode = m;
      sp->screens.open("trial_balance_2");
    };
  };

  s.screens.add("trial", [sp, mainHidden, open, balance] {
    std::vector<MenuItem> items{Pic("Image1", "&Data Feeding", open("open_trial"), {"open_trial"}),
                                Pic("Image29", "&Trial Balance", balance("T"), {"trial_balance_2"}),
                                Pic("Image31", "P && L", balance("P"), {"trial_balance_2"}),
                                Pic("Image39", "Trading A/C", balance("R"), {"trial_balance_2"}),
                                Pic("Image40", "B&alacne Sheet", {})};
    auto* c = new Console(*sp, "trial", "Trial Balance Management System", items, mainHidden);
    auto* exit = new QPushButton("E&xit", c);
    exit->setObjectName("Command3");
    QObject::connect(exit, &QPushButton::clicked, c, [sp] { sp->endProgram(); });
    c->layout()->addWidget(exit);
    return c;
  });
  s.screens.add("dukan", [sp, mainHidden, open, trd, cashBook, account] {
    std::vector<MenuItem> items{Pic("Image3", "Opening", trd("open"), {"trd_open"}),
                                Cap("Label3", "Aadat/Purchase Arrivals", trd("bikri"), {"trd_open"}),
                                Cap("Label4", "Sale", trd("sale"), {"trd_open"}),
                                Pic("Image80", "Accounting", open("voucher"), {"voucher"}),
                                Pic("Image4", "Cash Book", cashBook, {"aNEWCASHBK", "gNEWCASHBK"}),
                                Pic("Image51", "&Ledger", account, {"frm_client"}),
                                Pic("Image5", "Daily Reports", {})};
    return new Console(*sp, "dukan", ShopCaption(*sp), items, mainHidden);
  });
  s.screens.add("e1l", [sp, mainHidden, open, trd, account] {
    std::vector<MenuItem> items{Pic("Image3", "Opening", trd("open"), {"trd_open"}),
                                Cap("Label4", "Sale", trd("sale"), {"trd_open"}),
                                Pic("Image80", "Accounting", open("voucher"), {"voucher"}),
                                Pic("Image4", "Party Ledger", open("led_bill"), {"led_bill"}),
                                Pic("Image13", "Group Balance", open("grp_bal"), {"grp_bal"}),
                                Pic("Image51", "&New Acc", account, {"frm_client"})};
    return new Console(*sp, "e1l", ShopCaption(*sp), items, mainHidden);
  });
  s.screens.add("bikri_only", [sp, mainHidden, open] {
    auto bikri = [sp] {
      sp->settings.setLiveFlag("multi_farmer", true);
      sp->handover.party_picked = false;
      sp->handover.bulk_print_mode = true;
      sp->handover.entry_table = "bikri";
      sp->screens.open("multi_bikri_module");
    };
    std::vector<MenuItem> items{Cap("Label3", "Bikri", bikri, {"multi_bikri_module"}),
                                Cap("Label4", "Analysis", open("arrival"), {"arrival"})};
    return new Console(*sp, "bikri_only", ShopCaption(*sp), items, mainHidden);
  });
}

WaitPanel::WaitPanel() {
  panel_ = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::Dialog);
  panel_->setObjectName("splash");
  panel_->setAttribute(Qt::WA_DeleteOnClose);
  panel_->setWindowModality(Qt::ApplicationModal);  // no input while the update runs
  panel_->resize(platform::Twips(2535), platform::Twips(2055));
  auto* lay = new QVBoxLayout(panel_);
  auto* busy = new QProgressBar(panel_);
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  lay->addStretch();
  lay->addWidget(busy);
  lay->addStretch();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  platform::CentreOnScreen(panel_);
  panel_->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitPanel::~WaitPanel() {
  QApplication::restoreOverrideCursor();
  panel_->close();
}

}  // namespace kv::app
