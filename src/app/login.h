#pragma once
// The login: reconnect to the chosen year, check the user, load the firm, and the
// landing rules that send particular users to screens of their own.

#include <QString>
#include <functional>
#include <vector>

#include "core/edition.h"
#include "core/firm_data.h"
#include "platform/dialogs.h"

namespace kv::core { class Session; }

namespace kv::app {

struct LoginRequest {
  int companyIndex = 0;  // position in the firm list
  QString user, password, yearPair, fromDate, toDate;
};

enum class LoginOutcome {
  Accepted,
  Rejected,      // "Invalid User": boxes emptied, focus on the user box
  NotConnected,  // the chosen year's database could not be opened; the old connection stays
  Refused,       // the chosen year's database lacks its settings
};

class LoginService {
 public:
  explicit LoginService(core::Session& s) : s_(s) {}

  // the firm list of the login panel, from the database start-up opened
  const std::vector<core::CompanyListEntry>& LoadCompanyList();
  const std::vector<core::CompanyListEntry>& companies() const { return companies_; }
  // a firm picked in the list
  void PickCompany(int index);
  // the year pair of the window's load: from today
  void SetYearsFromToday();

  // "&Login" up to the user check and the firm record; the window then shows its
  // menu face and runs the landing rules.
  LoginOutcome Login(const LoginRequest& r);

 private:
  bool SwitchDatabase(const QString& dbName);
  bool ReloadYearData();
  LoginOutcome CompleteLogin(const LoginRequest& r);
  bool CheckUser(const QString& user, const QString& password);
  core::Session& s_;
  std::vector<core::CompanyListEntry> companies_;
};

// ------------------------------------------------------------------ landing

// What the landing rules look at after an accepted login.
struct LandingFacts {
  QString user;     // the login user, trimmed and upper-cased
  core::Edition edition;  // the installation's edition
  bool commissionFirm = false;
  double contractType = 0;  // the chosen firm's contract type; 6 is an order-booking firm
  QString computerMessage;  // first line of sms/message.txt: "NUK" keeps the computer for that user
};

// One thing the landing does; RunLanding carries them out in order.
struct LandingAction {
  enum class Kind {
    Open,  // open `screen`, after setting the hand-over values below
    HideMainWindow,
    MarkCrateView,     // every caret_view row marked (mark = 1)
    End,               // show `text` under `title` and end the program; always the last action
    CommissionAgency,  // the comm_agency setting on for this run, not saved
  };
  Kind kind = Kind::Open;
  QString screen;
  QString entryTable;           // Open: the hand-over table set first; empty: left as it is
  bool freshSale = false;       // Open: the sale is not from an arrival and has no packing
  bool cratesFromMenu = false;  // Open: the crate summary is not opened from an entry screen
  QString text, title;          // End
  platform::Icon icon = platform::Icon::None;

  bool operator==(const LandingAction&) const = default;
  static LandingAction open(const QString& screen, const QString& entryTable = {});
  static LandingAction just(Kind kind);
  static LandingAction end(const QString& text, const QString& title, platform::Icon icon);
};

// The facts of a logged-in session.
LandingFacts LandingFactsOf(const core::Session& s);
// The order-book rule and the landing rules: a pure decision.
std::vector<LandingAction> DecideLanding(const LandingFacts& facts);

// What the landing rules need of the main window.
struct LandingHost {
  std::function<void()> hideMainWindow;
};

// Carries out the landing decided for this session after an accepted login.
// Returns false when the program was ended by it.
bool RunLanding(core::Session& s, const LandingHost& host);

}  // namespace kv::app
