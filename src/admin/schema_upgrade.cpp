#include "admin/schema_upgrade.h"

#include <map>
#include <stdexcept>

#include "core/schema.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/dialogs.h"

namespace kv::admin {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::P;

namespace {

struct Col {
  QString name;
  QString def;  // type and options, as our schema declares the column
};

// Column types as our schema writes them: NOT NULL with the type's empty value as
// default, so that inserts naming only some columns work in strict mode too.
QString Int(int n) { return QString("INT(%1) NOT NULL DEFAULT 0").arg(n); }
QString Var(int n) { return QString("VARCHAR(%1) NOT NULL DEFAULT ''").arg(n); }
QString Latin1Var(int n) {
  return QString("VARCHAR(%1) CHARACTER SET latin1 COLLATE latin1_swedish_ci NOT NULL DEFAULT ''").arg(n);
}
QString Dec(int p, int s) { return QString("DECIMAL(%1,%2) NOT NULL DEFAULT 0").arg(p).arg(s); }
QString Dbl(int p, int s) { return QString("DOUBLE(%1,%2) NOT NULL DEFAULT 0").arg(p).arg(s); }
const QString kAutoKey = "INT(20) NOT NULL AUTO_INCREMENT PRIMARY KEY";

QString Firm(const char* base, int n) { return QString::fromStdString(platform::FirmTable(base, n)); }

class Runner {
 public:
  Runner(UpgradeContext& c, UpgradeAudit* audit) : c_(c), audit_(audit) {}

  int firmNo() const { return c_.firm_no; }
  const core::Settings& settings() const { return c_.settings; }

  // Adds the columns the table lacks, in one statement. With confirm, the statement
  // is shown first and No skips it. True when a statement ran.
  bool add(const QString& table, const std::vector<Col>& cols, bool confirm = false) {
    std::vector<Col> todo;
    if (!tableExists(table)) {
      if (audit_ || notOurs(table)) return noteMissingTable(table), false;
      todo = cols;  // the server reports the missing table
    } else {
      const QStringList have = columns(table);
      for (const Col& col : cols)
        if (!have.contains(col.name, Qt::CaseInsensitive)) todo.push_back(col);
    }
    if (todo.empty()) return false;
    if (audit_) {
      for (const Col& col : todo) audit_->missing << table + "." + col.name;
      return false;
    }
    QStringList parts;
    for (const Col& col : todo) parts << "ADD COLUMN `" + col.name + "` " + col.def;
    const QString sql = "ALTER TABLE `" + table + "` " + parts.join(", ");
    if (confirm && c_.dialogs.message(sql, {}, Icon::None, Buttons::YesNo) != Answer::Yes) return false;
    c_.db.exec(sql.toStdString());
    return true;
  }

  // Changes the type of columns whose type differs from `type` (lower case, as the
  // server reports it), in one statement.
  void modify(const QString& table, const QStringList& names, const QString& type, const QString& def) {
    if (!tableExists(table) && (audit_ || notOurs(table))) return noteMissingTable(table);
    QStringList parts;
    for (const QString& name : names) {
      auto t = c_.db.scalar(
          "SELECT LOWER(COLUMN_TYPE) FROM information_schema.COLUMNS "
          "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
          {P(table), P(name)});
      if (t && *t == type) continue;
      if (audit_) {
        audit_->missing << table + "." + name + " " + type;
        continue;
      }
      parts << "MODIFY `" + name + "` " + def;
    }
    if (audit_ || parts.isEmpty()) return;
    c_.db.exec(("ALTER TABLE `" + table + "` " + parts.join(", ")).toStdString());
  }

  void dropColumn(const QString& table, const QString& name) {
    if (audit_) return;
    if (!tableExists(table)) {
      if (notOurs(table)) return;
    } else if (!columns(table).contains(name, Qt::CaseInsensitive)) {
      return;
    }
    c_.db.exec(("ALTER TABLE `" + table + "` DROP COLUMN `" + name + "`").toStdString());
  }

  // Creates a missing table with our schema's own definition of it.
  void create(const QString& table) {
    if (tableExists(table)) return;
    if (audit_) {
      audit_->missing << table;
      return;
    }
    c_.db.exec(core::SchemaCreateStatement(table).toStdString());
  }

  void exec(const QString& sql) {
    if (!audit_) c_.db.exec(sql.toStdString());
  }
  bool ask(const QString& text, const QString& title) {
    return audit_ || c_.dialogs.message(text, title, Icon::None, Buttons::YesNo) == Answer::Yes;
  }
  void message(const QString& text) {
    if (!audit_) c_.dialogs.message(text, {}, Icon::None, Buttons::Ok);
  }

 private:
  bool tableExists(const QString& table) {
    return c_.db
        .scalar("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                {P(table)})
        .has_value();
  }
  QStringList columns(const QString& table) {
    QStringList r;
    for (auto row : c_.db.query("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                                {P(table)}))
      r << row.text(size_t{0});
    return r;
  }
  // A table that neither the database nor our schema has belongs to a part of the
  // program not built yet: there is nothing to bring up to date, and the schema
  // that later creates it carries the columns already.
  static bool notOurs(const QString& table) {
    static const QStringList ours = [] {
      QStringList r;
      const QString head = "CREATE TABLE IF NOT EXISTS `";
      for (const QString& s : core::SchemaStatements()) {
        const QString t = s.trimmed();
        if (!t.startsWith(head, Qt::CaseInsensitive)) continue;
        r << t.mid(head.size(), t.indexOf('`', head.size()) - head.size()).toLower();
      }
      return r;
    }();
    return !ours.contains(table.toLower());
  }
  void noteMissingTable(const QString& table) {
    if (audit_ && !audit_->missingTables.contains(table)) audit_->missingTables << table;
  }

  UpgradeContext& c_;
  UpgradeAudit* audit_;
};

// Every line whose name does not begin with "*" takes the code of the account of
// the same name (blanks around either name and letter case ignored); of two
// accounts with one name, the older one (lower id).
void LinkByName(Runner& r, const QString& table) {
  r.exec("UPDATE `" + table + "` s JOIN (SELECT TRIM(`name`) AS nm, MIN(`id`) AS id FROM `tbl_client` "
         "GROUP BY TRIM(`name`)) f ON f.nm = TRIM(s.`name`) JOIN `tbl_client` c ON c.`id` = f.id "
         "SET s.`client_code` = c.`code` WHERE s.`name` NOT LIKE '*%'");
}

const std::vector<Col> kBillCols = {{"billno", Int(10)}, {"new_billno", Var(10)}, {"user", Var(20)},
                                    {"time", Var(10)}, {"user_date", Var(13)}};
const std::vector<Col> kMobiles = {{"mobile1", Var(12)}, {"mobile2", Var(12)}};

using Body = void (*)(Runner&);

struct Command {
  UpgradeCommand button;
  Body body;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> list = {
      {{"Command9", "pursale", true},
       [](Runner& r) {
         r.add("temp_sale", kBillCols);
         for (const char* base : {"sale", "trans", "load", "bikri", "careti", "caretr"})
           for (int n = 1; n <= 7; ++n) r.add(Firm(base, n), kBillCols);
         r.add("temp_sale1", kBillCols);
         r.add("temp_sale2", kBillCols);
       }},
      {{"Command11", "cash", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n)
           r.add(Firm("cash", n),
                 {{"d1", Dbl(20, 2)}, {"d2", Dbl(20, 2)}, {"d3", Dbl(20, 2)}, {"d4", Dbl(20, 2)}, {"d5", Dbl(20, 2)},
                  {"d6", Dbl(20, 2)}},
                 true);
       }},
      {{"Command14", "rnd table", true}, [](Runner& r) { r.create("temp_round"); }},
      {{"Command15", "stk exp tr", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.add(Firm("stk_exp", n), {{"truck_no", Var(50)}});
       }},
      {{"Command16", "crate open", true},
       [](Runner& r) {
         if (r.ask("Packing add", "Crate Entry")) r.add("packing", {{"opening", Int(10)}});
         if (r.ask("Item add", "Crate Entry")) r.add("item", {{"opening", Int(10)}});
       }},
      {{"Command20", "bal_stk", true}, [](Runner& r) { r.create("bal_stk"); }},
      {{"Command22", "Command22", true},
       [](Runner& r) { r.modify(Firm("stock1", r.firmNo()), {"item"}, "varchar(100)", Latin1Var(100)); }},
      {{"Command24", "f17", true},
       [](Runner& r) {
         // dropped and added again, so the rows are numbered afresh from 1
         r.dropColumn("led_out", "f17");
         r.dropColumn("led_outs", "f17");
         const QString f17 = "INT(4) NOT NULL AUTO_INCREMENT PRIMARY KEY AFTER `f16`";
         r.add("led_out", {{"f17", f17}});
         r.add("led_outs", {{"f17", f17}});
       }},
      {{"Command30", "APRINT", true},
       [](Runner& r) {
         r.add("aprint", {{"d1", Dec(10, 2)}, {"d2", Dec(10, 2)}, {"d3", Dec(10, 2)}, {"d4", Dec(10, 2)},
                          {"d5", Dec(10, 2)}});
       }},
      {{"Command31", "Advance", true},
       [](Runner& r) {
         r.modify(Firm("stock2", 2), {"lot_no"}, "varchar(100)", Latin1Var(100));
         r.modify(Firm("stock2", 1), {"lot_no"}, "varchar(100)", Latin1Var(100));
         r.add("client_open", {{"extra", Int(1)}});
         const char* tables[] = {"dddd", "dddd1", "due_new", "out_view", "sin_view"};
         for (const char* t : tables) r.add(t, {{"id", kAutoKey}});
         for (const char* t : tables) r.add(t, {{"advance", Dbl(20, 2)}});
       }},
      {{"Command32", "Cold Rent", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.add(Firm("exp_ratio", n), {{"cold_rent", Dbl(20, 2)}});
       }},
      {{"Command35", "csah extra", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.add(Firm("cash", n), {{"extra", Dec(20, 2)}});
       }},
      {{"Command36", "Cash nift", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.add(Firm("cash", n), {{"nift_date", Var(11)}});
       }},
      {{"Command37", "Led_type", true},
       [](Runner& r) {
         if (r.add("setup", {{"led_type", Int(1)}})) r.exec("UPDATE `setup` SET `led_type` = 1");
       }},
      {{"Command38", "f22", false},
       [](Runner& r) {
         for (auto [base, n] : std::vector<std::pair<const char*, int>>{
                  {"sale", 3}, {"sale", 1}, {"sale", 2}, {"caretr", 1}, {"caretr", 2}, {"caretr", 3},
                  {"careti", 1}, {"careti", 2}, {"careti", 3}, {"careto", 1}, {"careto", 2}, {"careto", 3}})
           r.modify(Firm(base, n), {"client_code"}, "varchar(100)", Latin1Var(100));
         for (int n = 1; n <= 3; ++n) r.modify(Firm("cash", n), {"credit_acc", "debit_acc"}, "varchar(100)", Latin1Var(100));
         for (int n : {3, 2, 1}) LinkByName(r, Firm("sale", n));
         r.message("Updated");
       }},
      {{"Command39", "client Open", true},
       [](Runner& r) { r.modify("client_open", {"amount"}, "decimal(20,2)", Dec(20, 2)); }},
      {{"Command40", "sub code table", true}, [](Runner& r) { r.create("sub_led"); }},
      {{"Command41", "link code", true},
       [](Runner& r) {
         const int last = r.settings().edition().firmsBeyondSeven() ? 8 : 7;
         for (int n = 1; n <= last; ++n)
           for (const char* base : {"stock2", "sale", "careto", "careti", "caretr", "bikri"})
             r.add(Firm(base, n), {{"sub_name", Var(100)}, {"link", Int(1)}});
       }},
      {{"Command42", "sub pmt", true},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.create(Firm("sub_pmt", n));
       }},
      {{"Command43", "Link", true},
       [](Runner& r) { r.add("sub_led", {{"link", Int(1)}, {"LINK_CODE", Var(50)}}); }},
      {{"Command44", "Client Bank", true}, [](Runner& r) { r.create("client_bank"); }},
      {{"Command45", "Update User  Charge", false},
       [](Runner& r) {
         // kept to three places, as our sale-line books keep it
         const std::vector<Col> charge = {{"user_charge", Dbl(20, 3)}};
         for (const char* base : {"sale", "bikri", "careto", "caretr", "careti", "load", "trans"})
           for (int n = 1; n <= 7; ++n) r.add(Firm(base, n), charge);
         for (const char* t : {"temp_sale", "temp_sale1", "temp_sale2"}) r.add(t, charge);
       }},
      {{"Command47", "Pur Exp Auto", false},
       [](Runner& r) {
         for (int n = 1; n <= 7; ++n) r.add(Firm("stock1", n), {{"pur_Exp_auto", Int(1)}});
       }},
      {{"Command48", "Disc Decimal", false},
       [](Runner& r) { r.modify("aprint", {"disc"}, "decimal(20,3)", Dec(20, 3)); }},
      {{"Command49", "Language", false},
       [](Runner& r) {
         // dropped and added again: every row holds 0 afterwards
         r.dropColumn("setup", "language");
         r.add("setup", {{"language", Int(1)}});
       }},
      {{"Command50", "SMS setting", false},
       [](Runner& r) {
         for (const char* t : {"sms", "sms_log", "group_sms", "group_sms_log", "farmer_sms", "farmer_sms_log"})
           r.create(t);
       }},
      {{"Command51", "Item wise tax", false},
       [](Runner& r) {
         r.add("item", {{"comm", Dec(10, 2)}, {"mtax", Dec(10, 2)}});
         r.add("packing", {{"comm", Dec(10, 2)}, {"mtax", Dec(10, 2)}});
         r.add("item", {{"bardana", Dec(10, 2)}});
         r.add("packing", {{"bardana", Dec(10, 2)}});
       }},
      {{"Command54", "Command54", false},
       [](Runner& r) {
         for (const char* t : {"dddd", "dddd1", "sin_view", "out_view"})
           r.add(t, {{"code", Var(50)}, {"mobile1", Var(12)}, {"mobile2", Var(12)}});
         r.add("msumm", kMobiles);
         r.add("mdet", {{"advance", Dec(20, 2)}, {"mobile1", Var(12)}, {"mobile2", Var(12)}});
       }},
      {{"Command55", "Caret_View days", false},
       [](Runner& r) {
         r.add("caret_dddd", {{"days", "BIGINT(10) NOT NULL DEFAULT 0"}, {"mark", Int(1)}});
         r.add("caret_view", {{"days", "BIGINT(10) NOT NULL DEFAULT 0"}, {"mark", Int(1)}});
         r.message("Over");
       }},
      {{"Command56", "majuri_two", false}, [](Runner& r) { r.add("setup", {{"majuri_two", Dec(10, 2)}}); }},
      {{"Command58", "Lbr data", false}, [](Runner& r) { r.create("lbr_data"); }},
      {{"Command60", "New Pur", false}, [](Runner& r) { r.create("pur4"); }},
      {{"Command62", "Command62", false}, [](Runner& r) { r.create("area"); }},
      {{"Command63", "Command63", false}, [](Runner& r) { r.exec("DROP TABLE IF EXISTS `area`"); }},
      {{"Command64", "User Charge Decimal", false},
       [](Runner& r) {
         r.modify("led_outs", {"f8", "f9"}, "double(20,3)", Dbl(20, 3));
         r.modify("led_out", {"f8", "f9"}, "double(20,3)", Dbl(20, 3));
         const int last = r.settings().totalFirms();
         for (int n = 1; n <= last; ++n) r.modify(Firm("sale", n), {"user_charge"}, "double(20,3)", Dbl(20, 3));
       }},
  };
  return list;
}

}  // namespace

const std::vector<UpgradeCommand>& UpgradeCommands() {
  static const std::vector<UpgradeCommand> list = [] {
    std::vector<UpgradeCommand> r;
    for (const Command& c : Commands()) r.push_back(c.button);
    return r;
  }();
  return list;
}

void RunUpgrade(const QString& control, UpgradeContext& ctx) {
  for (const Command& c : Commands())
    if (control == c.button.control) {
      Runner r(ctx, nullptr);
      c.body(r);
      return;
    }
  throw std::invalid_argument(("no upgrade command " + control).toStdString());
}

UpgradeAudit AuditUpgrades(platform::Connection& db, const core::Settings& settings, int firmNo) {
  struct NoDialogs : platform::Dialogs {
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::No; }
    QString input(const QString&, const QString&, bool) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  } none;
  UpgradeContext ctx{db, none, settings, firmNo};
  UpgradeAudit audit;
  for (const Command& c : Commands()) {
    Runner r(ctx, &audit);
    c.body(r);
  }
  return audit;
}

}  // namespace kv::admin
