#include "app/consoles.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/menu_widgets.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/window.h"

namespace kv::app {

Console::Console(core::Session& s, const QString& name, const QString& caption, std::vector<MenuItem> items,
                 std::function<bool()> mainHidden)
    : core::Screen(s, caption), mainHidden_(std::move(mainHidden)) {
  setObjectName(name);
  auto* lay = new QHBoxLayout(this);
  for (const MenuItem& i : items) lay->addWidget(MakeMenuItemWidget(i, s_.screens, this));
  setStyleSheet("kv--app--Console { background-color: rgb(100,149,237); } QLabel { color: white; font-weight: bold; }");
}

bool Console::queryClose() {
  if (mainHidden_ && mainHidden_() && !s_.ended && !s_.ending) return s_.endProgram();
  return true;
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
  // the consoles' items that are the main menu's items too; they need nothing of a window
  auto menu = std::make_shared<MenuActions>(s, MenuHost{});
  auto open = [sp](const QString& n) { return [sp, n] { sp->screens.open(n); }; };
  auto trd = [sp](const QString& table) {
    return [sp, table] {
      sp->handover.entry_table = table;
      sp->handover.sell_from_arrival = false;
      sp->screens.open("trd_open");
    };
  };
  auto cashBook = [menu] { menu->CashBook(1); };
  auto account = [menu] { menu->AccountMaster(); };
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
    auto* exit = platform::Make<QPushButton>(c, "Command3", "E&xit");
    QObject::connect(exit, &QPushButton::clicked, c, [sp] { sp->endProgram(); });
    c->layout()->addWidget(exit);
    c->flow().watch(exit);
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
  s.screens.add("bikri_only", [sp, mainHidden, open, menu] {
    auto bikri = [menu] { menu->BikriMult(); };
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
