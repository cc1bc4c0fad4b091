#pragma once
// The login: reconnect to the chosen year, check the user, load the firm, and the
// landing rules that send particular users to screens of their own.

#include <QString>
#include <functional>
#include <vector>

#include "core/firm_data.h"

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

// What the landing rules need of the main window.
struct LandingHost {
  std::function<void()> hideMainWindow;
};

// Runs the order-book rule and the landing rules after an accepted login.
// Returns false when the program was ended by them.
bool RunLanding(core::Session& s, const LandingHost& host);

}  // namespace kv::app
