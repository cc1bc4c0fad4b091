#include "platform/staging.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv::platform {

namespace {

DbfField Text(const char* name, int width) { return {QString::fromLatin1(name), 'C', width, 0}; }
DbfField Amount(const char* name) { return {QString::fromLatin1(name), 'N', 14, 2}; }
DbfField Whole(const char* name) { return {QString::fromLatin1(name), 'N', 10, 0}; }
DbfField Date(const char* name) { return Text(name, 10); }  // "dd/mm/yyyy"
DbfField Name(const char* name) { return Text(name, 100); }

struct Staged {
  QString name;  // as the prints spell it
  QString file;  // the file name the prints use
  std::vector<DbfField> fields;
};

// The usual file name: the table name in lower case with ".dbf".
Staged Table(const char* name, std::vector<DbfField> fields) {
  const QString n = QString::fromLatin1(name);
  return {n, n.toLower() + ".dbf", std::move(fields)};
}

std::vector<DbfField> Dbill() {
  std::vector<DbfField> f = {
      Text("inv_no", 20), Date("inv_date"), Name("cust_name"), Name("mit_name"),
      Amount("qty"), Amount("free"), Amount("amt"), Amount("rate"),
      Amount("rate1"), Amount("rate2"), Amount("rate3"), Amount("discount"),
      Text("city", 200),  // often the amount in words
      Text("expiry", 20), Amount("net_amt"), Name("cname"), Text("unit", 20),
      Text("packing", 50), Amount("other_p"), Amount("advance"),
      Amount("gwt"), Amount("dwt"), Amount("nwt"),
      Amount("majuri"), Amount("post"), Amount("sutli"), Amount("bank_exp"), Amount("misc"),
      Amount("transport"), Amount("truck_exp"), Amount("trans_chg"), Amount("tulai"),
      Amount("loading"), Amount("bardana"), Amount("fbardana"), Amount("dal"), Amount("mtax"),
      Amount("comm"), Amount("interest"), Amount("tot_exp"), Amount("other_chg"),
      Amount("other_m"), Amount("other_exp"), Amount("cold_bhada"), Amount("cold_lbr"),
      Amount("cold_load"), Amount("cold_unl"),
      Date("st_date"), Text("lot_no", 50), Name("agent"), Text("fcode", 50), Name("farmer"),
      Text("truck_no", 30), Amount("s_tax"), Text("trademark", 50), Text("batch", 50),
      Amount("taxable"), Amount("taxfree"), Amount("taxpaid"), Amount("itm_disc"),
      Amount("net_amt_r"), Amount("qty_free"), Amount("trade_rate"), Text("it_code", 50),
      Amount("sno"), Amount("days"), Text("cust_code", 50), Text("document", 50),
      Name("desig"), Name("cont_pers"), Text("cont_no", 30), Amount("no_print"),
      Amount("d1"), Amount("d2"), Amount("d3"), Amount("d4"), Amount("d5"),
      // further columns some prints write
      Name("company"), Amount("gross_amt"), Amount("srate"), Amount("prate"),
      Amount("mrp_rate"), Amount("net_rate"), Text("lr_no", 50), Amount("tax"),
      Name("transporte"), Amount("alias"), Text("cash_name", 40),
      // the firm's heading
      Name("comp_name"), Name("add1"), Name("add2"), Name("add3"), Name("address1"),
      Name("address2"), Name("cont_r"), Name("cont_f"), Name("cont_m"), Name("cont_e"), Text("tel_mob1", 30), Text("tel_mob2", 30),
  };
  return f;
}

std::vector<DbfField> Out() {
  return {Date("ldate"), Whole("ordno"), Text("particular", 200), Amount("debit"), Amount("credit"),
          Amount("balance"), Whole("days"), Amount("bags"), Amount("wt"), Amount("rate"),
          Text("pkg", 50), Name("firm"), Name("name"), Text("narr", 200), Whole("cash_type"),
          Text("day_name", 20), Text("tempacc", 50), Name("comp_name"), Name("comp_add1"),
          Name("comp_add2"), Name("mtype"), Text("ref_no", 50), Name("bal_name"), Name("add2"),
          Name("rep_name"), Name("gcname"), Name("gcadd1"), Name("gcadd2"), Text("city", 200)};
}

std::vector<DbfField> Dddd() {
  return {Date("expiry"), Amount("amt"), Amount("balance"), Amount("final"), Name("name"),
          Amount("gross_amt"), Whole("days"), Whole("firm"), Amount("advance"), Text("code", 50),
          Text("mobile1", 12), Text("mobile2", 12)};
}

std::vector<DbfField> TwoColumn(bool withDates) {
  std::vector<DbfField> f;
  if (withDates) f = {Whole("seq"), Date("ldate"), Text("ldate_name", 20)};
  f.insert(f.end(), {Name("lhead"), Name("lbname"), Amount("lbamt")});
  if (withDates) f.insert(f.end(), {Date("rdate"), Text("rdate_name", 20)});
  f.insert(f.end(), {Name("rhead"), Name("rbname"), Amount("rbamt"), Name("title"), Name("comp_name"),
                     Name("add1"), Name("add2")});
  return f;
}

std::vector<DbfField> Crall() {
  std::vector<DbfField> f = {Name("name")};
  for (char firm = 'a'; firm <= 'g'; ++firm)
    for (char slot = '1'; slot <= '3'; ++slot) f.push_back({QString() + firm + slot, 'N', 10, 0});
  return f;
}

const std::vector<Staged>& Tables() {
  static const std::vector<Staged> tables = {
      Table("dbill", Dbill()),
      Table("out", Out()),
      Table("out_new", Out()),
      Table("dddd", Dddd()),
      Table("dddd2", Dddd()),
      Table("old_led", TwoColumn(true)),
      Table("final", TwoColumn(false)),
      Table("due",
       {Text("code", 50), Name("name"), Amount("d0_7"), Amount("d7_14"),
        Amount("d14_21"), Amount("d21_30"), Amount("d30_45"), Amount("d45_abv"), Amount("tot_amt"),
        Name("comp_name"), Name("add1"), Name("add2"), Name("add3")}),
      {"s_Detail", "s_Detail.DBF",
       {Text("inv_no", 20), Name("mit_name"), Date("expiry"), Amount("amt"), Text("batch", 50),
        Amount("qty"), Amount("free"), Amount("rate"), Amount("rate1"), Amount("rate2"), Amount("rate3"),
        Text("packing", 50), Name("fname"), Name("pnarration"), Amount("mrp_rate"), Amount("prate"),
        Amount("srate"), Amount("net_rate"), Amount("trade_rate"), Amount("repl_qty"), Text("it_code", 50),
        Text("size_code", 50), Amount("s0"), Amount("s24"), Amount("s26"), Amount("s40"),
        Text("company", 200),  // the amount in words of the run
        Name("sender"), Text("mfg", 50), Text("ptycode", 50), Amount("sno")}},
      Table("cashbk",
       {Amount("dramt"), Name("drname"), Text("drnarr", 200), Amount("cramt"), Name("crname"),
        Text("crnarr", 200), Amount("dropen"), Amount("cropen"), Amount("drclose"), Text("left_vno", 50),
        Text("rht_vno", 50), Name("comp_name"), Name("title")}),
      // the audit print's voucher rows; rcpt_amt to day_close are worked out for the templates,
      // which keep no running balance
      Table("acash",
       {Whole("id"), Whole("voc_no"), Date("vdate"), Text("type", 10), Name("debit_acc"), Name("credit_acc"),
        Name("dname"), Name("cname"), Amount("debit_amt"), Amount("credit_amt"), Amount("disc"),
        Text("narration", 200), Text("ref_no", 100), Whole("l_v_no"), Whole("no_rec"), Amount("balance"),
        Name("etype"), Amount("rcpt_amt"), Amount("pmt_amt"), Amount("day_open"), Amount("day_close")}),
      {"CRALL", "CRALL.dbf", Crall()},
      Table("stk_rep",
       {Whole("stk_no"), Date("st_date"), Date("f_date"), Name("f_name"), Text("truck_no", 30),
        Text("s_name", 200), Name("c_name"), Name("t_name"), Name("item"), Whole("lot_no"), Amount("khot"),
        Amount("cold"), Amount("sold"), Amount("gross_sale"), Amount("exp"), Amount("net_sale"),
        Amount("pmt"), Date("pdate"), Name("mtype"), Amount("transport"), Amount("majuri"), Amount("post"),
        Amount("sutli"), Amount("bank_exp"), Amount("bardana"), Amount("cold_bhada"), Amount("cold_lbr"),
        Amount("caret_rent"), Name("comp_name"), Name("rep_name"), Name("range")}),
      Table("led_out",
       {Whole("id"), Date("sale_date"), Name("sale_det"), Amount("debit"), Date("rec_date"), Name("rec_det"),
        Amount("credit"), Amount("balance"), Text("type", 10), Name("firm_name"), Name("cust_name")}),
      Table("cdue",
       {Name("name"), Name("city"), Name("firm"), Amount("d1"), Amount("d2"), Amount("d3"), Amount("d4"),
        Amount("d5"), Amount("d6"), Amount("d7"), Amount("c1"), Amount("total_due")}),
      Table("cudhar", {Name("party"), Text("firm", 20), Amount("balance"), Name("comp_udhar")}),
  };
  return tables;
}

const Staged* Find(const QString& name) {
  for (const Staged& t : Tables())
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

}  // namespace

StagingStore::StagingStore(QString folder) : folder_(std::move(folder)) {}

const std::vector<DbfField>* StagingStore::layout(const QString& name) {
  const Staged* t = Find(name);
  return t ? &t->fields : nullptr;
}

QStringList StagingStore::names() {
  QStringList out;
  for (const Staged& t : Tables()) out << t.name;
  return out;
}

QString StagingStore::path(const QString& name) const {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  if (!plain.match(name).hasMatch())
    throw DbfError(QStringLiteral("'%1' is not a staging table name").arg(name).toStdString());
  const Staged* t = Find(name);
  return QDir(folder_).filePath(t ? t->file : name.toLower() + ".dbf");
}

DbfTable StagingStore::ready(const QString& name, const std::vector<DbfField>& fields) {
  const QString file = path(name);
  if (QFileInfo::exists(file)) {
    DbfTable existing = DbfTable::open(file);
    bool complete = true;
    for (const DbfField& want : fields) {
      const auto& have = existing.fields();
      complete = complete && std::any_of(have.begin(), have.end(), [&](const DbfField& f) {
                   return f.name.compare(want.name, Qt::CaseInsensitive) == 0;
                 });
    }
    if (complete) return existing;
  }
  return DbfTable::create(file, fields);
}

void StagingStore::ensureAll() {
  if (!QDir().mkpath(folder_))
    throw DbfError(QStringLiteral("Cannot create the staging folder %1").arg(folder_).toStdString());
  for (const Staged& t : Tables()) ready(t.name, t.fields);
}

DbfTable StagingStore::table(const QString& name) {
  if (const Staged* t = Find(name)) {
    QDir().mkpath(folder_);
    return ready(t->name, t->fields);
  }
  const QString file = path(name);
  if (!QFileInfo::exists(file))
    throw DbfError(QStringLiteral("There is no staging table %1").arg(file).toStdString());
  return DbfTable::open(file);
}

}  // namespace kv::platform
