#pragma once
// The rate parameters (table `parameter`: code, name, value text, effective date) as the
// parameter screen edits them, and the data-folder settings it records (table
// `data_folders`, one row). LoadParameters (core/firm_data.h) reads the rates at login.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kv::platform { class Connection; }

namespace kv::admin {

struct ParameterRow {
  int id = 0;
  QString code, name, value, effDate;  // effDate empty when NULL
};

// The four folder frames: drive and the two root-folder parts of each, in the order
// exchange, report, SMS, data.
struct FolderSettings {
  static constexpr std::array<const char*, 12> kColumns{
      "exg_drive",  "exg_root1", "exg_root2", "report_drive", "report_root1", "report_root2",
      "sms_drive",  "sms_root1", "sms_root2", "data_drive",   "data_root1",   "data_root2"};
  std::array<QString, 12> values;
};

class ParameterTable {
 public:
  explicit ParameterTable(platform::Connection& db) : db_(db) {}

  // every row in code order
  std::vector<ParameterRow> all() const;
  // Another row than `except` with exactly this code (case and spaces count).
  bool codeTaken(const QString& code, std::optional<int> except) const;
  // Adds the entry; with a picked row, that row is replaced by the entry (which takes a new
  // id) in one transaction, so a failed insert leaves the old row in place.
  void save(std::optional<int> picked, const ParameterRow& entry) const;
  void remove(int id) const;

  // writes the one folder-settings row
  void saveFolders(const FolderSettings& f) const;
  // the stored row; nullopt before the first save
  std::optional<FolderSettings> folders() const;

 private:
  platform::Connection& db_;
};

}  // namespace kv::admin
