#pragma once
// The installation's settings: the single row of the table `setup`, loaded at
// start-up and after every reconnection. Screens read it here; the settings screen
// edits and saves it.

#include <QString>
#include <map>
#include <stdexcept>

namespace kv::platform { class Connection; }

namespace kv::core {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // Reads the `setup` row and the MTAX parameter. Throws SettingsError (with the
  // message to show) when the row or the MTAX parameter is missing.
  void load(platform::Connection& db);
  bool loaded() const { return loaded_; }

  // raw text of a column (case-insensitive name); empty when absent or NULL
  QString value(const QString& column) const;
  bool has(const QString& column) const;
  // a check box setting: ticked for any non-zero number
  bool flag(const QString& column) const;
  // a setting changed for this run only (not saved), e.g. the multi-farmer box
  void setLive(const QString& column, const QString& value);
  void setLiveFlag(const QString& column, bool on) { setLive(column, on ? "1" : "0"); }

  // the settings the start-up and menus read
  QString firmCode() const { return value("firm_code"); }
  bool agent() const { return flag("agent"); }
  bool commAgency() const { return flag("comm_agency"); }
  bool multiFarmer() const { return flag("multi_farmer"); }
  // entry style list index: 0 General, 1 Multi, 2 Bill, 3 G+M, 4 All
  int entryStyle() const;
  QString mtaxText() const { return mtax_; }

  // Writes the settings the settings screen edits back into the `setup` row, from
  // the live values: the check boxes as 1 or 0 (multi_farmer and lotno as the text
  // "0" or "1"), the text boxes as typed, the entry style as its list index. The
  // optional user_right and cashsaledisc only when the row has them. Never writes
  // comm_agency_no, split_Date, led_type, language or the mandi tax. Throws DbError.
  void save(platform::Connection& db) const;

 private:
  std::map<QString, QString> values_;  // lower-case column name -> text
  QString mtax_;
  bool loaded_ = false;
};

}  // namespace kv::core
