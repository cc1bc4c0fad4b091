#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/dbf.h"
#include "platform/staging.h"

using namespace kv::platform;

namespace {

// Reads tables with an independent reader, Debian's python3-dbfread (which belongs to the
// system interpreter), and gives back per file its header date, fields and live records.
const char* const kDbfread = R"(
import datetime, json, sys
import dbfread
out = {}
for path in sys.argv[1:]:
    t = dbfread.DBF(path)
    plain = lambda v: v.isoformat() if isinstance(v, datetime.date) else v
    out[path] = {
        "date": plain(t.date),
        "fields": [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
        "records": [{k: plain(v) for k, v in r.items()} for r in t],
    }
print(json.dumps(out))
)";

QJsonObject ReadWithDbfread(const QStringList& paths) {
  QProcess python;
  python.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", QStringList{"-"} + paths);
  python.write(kDbfread);
  python.closeWriteChannel();
  const bool done = python.waitForFinished(60000);
  EXPECT_TRUE(done && python.exitCode() == 0) << python.readAllStandardError().toStdString()
                                               << python.errorString().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonObject ReadWithDbfread(const QString& path) { return ReadWithDbfread(QStringList{path})[path].toObject(); }

// The small table most tests use.
const std::vector<DbfField> kFields = {
    {"name", 'C', 10, 0}, {"amt", 'N', 10, 2}, {"bags", 'N', 5, 0}, {"day", 'D', 8, 0}, {"ok", 'L', 1, 0},
    {"total", 'N', 20, 4}};

class DbfTest : public ::testing::Test {
 protected:
  QString file(const QString& name = "t.dbf") const { return dir.filePath(name); }
  QTemporaryDir dir;
};

// One value written into one column, what this reader gives back and what dbfread gives back.
struct RoundTrip {
  const char* column;
  QVariant in;
  QVariant back;
  QJsonValue other;
};

TEST_F(DbfTest, ValuesRoundTripAndReadTheSameWithDbfread) {
  const std::vector<RoundTrip> cases = {
      {"name", "café", "café", "café"},
      {"name", "Rāju", "R?ju", "R?ju"},
      {"name", "€ 5\u0085", "? 5?", "? 5?"},  // not the same byte in Latin-1 and Windows-1252
      {"name", " lead", " lead", " lead"},     // leading blanks stay (statement particulars)
      {"name", "Ramesh Kumar & Sons", "Ramesh Kum", "Ramesh Kum"},
      {"name", 12.5, "12.5", "12.5"},
      {"name", 975.0, "975", "975"},
      {"name", QDate(2024, 3, 5), "05/03/2024", "05/03/2024"},
      {"name", QVariant(), "", ""},
      {"amt", -1234.5, -1234.5, -1234.5},
      {"amt", 9999999.99, 9999999.99, 9999999.99},
      {"amt", -0.001, 0.0, 0.0},
      {"amt", 0.125, 0.13, 0.13},  // halves round away from zero, on the decimal form
      {"amt", -0.125, -0.13, -0.13},
      {"amt", 2.675, 2.68, 2.68},
      {"amt", 1.005, 1.01, 1.01},
      {"amt", 99.995, 100.0, 100.0},
      {"amt", 1234.5678, 1234.57, 1234.57},
      {"amt", " 42.10 ", 42.1, 42.1},
      {"amt", "", QVariant(), QJsonValue::Null},
      {"amt", true, 1.0, 1},
      {"bags", 2.6, 3.0, 3},
      {"bags", -9999, -9999.0, -9999},
      {"bags", 12345.5, 12346.0, 12346},
      {"total", 123456789012.3456, 123456789012.3456, 123456789012.3456},
      {"total", -98765432109876.5, -98765432109876.5, -98765432109876.5},
      {"day", QDate(2024, 2, 29), QDate(2024, 2, 29), "2024-02-29"},
      {"day", "31/12/2023", QDate(2023, 12, 31), "2023-12-31"},
      {"day", QDate(1111, 11, 11), QDate(1111, 11, 11), "1111-11-11"},
      {"day", QVariant(), QVariant(), QJsonValue::Null},
      {"ok", true, true, true},
      {"ok", "N", false, false},
      {"ok", QVariant(), QVariant(), QJsonValue::Null},
  };
  DbfTable t = DbfTable::create(file(), kFields);
  for (const RoundTrip& c : cases) t.insert(QVariantMap{{QString(c.column).toUpper(), c.in}});

  const std::vector<QVariantMap> rows = DbfTable::open(file()).rows();
  const QJsonArray records = ReadWithDbfread(file())["records"].toArray();
  ASSERT_EQ(rows.size(), cases.size());
  ASSERT_EQ(records.size(), qsizetype(cases.size()));
  const QVariantMap blank{{"name", ""},        {"amt", QVariant()}, {"bags", QVariant()},
                          {"day", QVariant()}, {"ok", QVariant()},  {"total", QVariant()}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const RoundTrip& c = cases[i];
    const QString col = c.column;
    SCOPED_TRACE(col.toStdString() + " <- " + c.in.toString().toStdString());
    EXPECT_EQ(rows[i].value(col), c.back);
    EXPECT_EQ(records[i].toObject()[col.toUpper()], c.other);
    QVariantMap others = rows[i];
    others.remove(col);
    QVariantMap expected = blank;
    expected.remove(col);
    EXPECT_EQ(others, expected) << "columns left out are blank";
  }
}

TEST_F(DbfTest, HeaderMatchesWhatOtherReadersExpect) {
  const QDate before = QDate::currentDate();
  DbfTable t = DbfTable::create(file(), kFields);
  t.insert({{"name", "a"}, {"amt", -0.001}});
  t.insert(std::vector<QVariantMap>{{{"name", "b"}}, {{"name", "c"}}});
  const QJsonObject other = ReadWithDbfread(file());

  const QJsonArray fields = other["fields"].toArray();
  const QJsonArray expected = QJsonDocument::fromJson(
      R"([["NAME","C",10,0],["AMT","N",10,2],["BAGS","N",5,0],["DAY","D",8,0],["OK","L",1,0],["TOTAL","N",20,4]])").array();
  EXPECT_EQ(fields, expected);
  const QDate stamped = QDate::fromString(other["date"].toString(), Qt::ISODate);
  EXPECT_TRUE(stamped == before || stamped == QDate::currentDate()) << other["date"].toString().toStdString();
  EXPECT_EQ(other["records"].toArray().size(), 3);

  QFile f(file());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const int headerLength = 32 + 32 * 6 + 1, recordLength = 1 + 10 + 10 + 5 + 8 + 1 + 20;
  EXPECT_EQ(bytes[0], '\x03');
  EXPECT_EQ(bytes[4], '\x03') << "record count";
  EXPECT_EQ(bytes.size(), headerLength + 3 * recordLength + 1);
  EXPECT_EQ(bytes[headerLength - 1], '\x0D');
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(bytes.mid(headerLength + recordLength, 2), QByteArray(" b")) << "live flag, then the name";
  EXPECT_EQ(bytes.mid(headerLength + 11, 10), QByteArray("      0.00")) << "right-aligned, no minus on zero";
  EXPECT_EQ(bytes.mid(headerLength + recordLength + 11, 10), QByteArray(10, ' ')) << "a blank number is blanks";
}

TEST_F(DbfTest, BadValuesAreRejectedAndLeaveTheFileAsItWas) {
  const std::vector<std::pair<const char*, QVariantMap>> bad = {
      {"unknown column", {{"name", "x"}, {"nosuch", 1}}},
      {"too wide for N(10,2)", {{"amt", 10000000.0}}},
      {"too wide once rounded", {{"amt", 9999999.996}}},
      {"text in a number", {{"bags", "12abc"}}},
      {"date that does not exist", {{"day", "31/02/2024"}}},
      {"date in a number", {{"amt", QDate(2024, 1, 1)}}},
      {"not a logical", {{"ok", "maybe"}}},
  };
  DbfTable t = DbfTable::create(file(), kFields);
  t.insert({{"name", "kept"}});
  QFile f(file());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  for (const auto& [why, row] : bad) {
    EXPECT_THROW(t.insert(row), DbfError) << why;
    EXPECT_THROW(t.insert(std::vector<QVariantMap>{{{"name", "first"}}, row}), DbfError) << why;
    EXPECT_THROW(t.updateAll(row), DbfError) << why;
  }
  f.seek(0);
  EXPECT_EQ(f.readAll(), before);
}

TEST_F(DbfTest, ZapEmptiesTheFileToItsHeader) {
  DbfTable t = DbfTable::create(file(), kFields);
  t.insert(std::vector<QVariantMap>(3, QVariantMap{{"name", "x"}, {"amt", 1}}));
  t.zap();
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_TRUE(t.rows().empty());
  EXPECT_EQ(QFileInfo(file()).size(), 32 + 32 * 6 + 1 + 1);
  EXPECT_TRUE(ReadWithDbfread(file())["records"].toArray().isEmpty());

  t.insert({{"name", "after"}});
  ASSERT_EQ(t.rows().size(), 1u);
  EXPECT_EQ(t.rows()[0]["name"], "after");
}

TEST_F(DbfTest, UpdateAllStampsEveryRowAndKeepsTheRest) {
  DbfTable t = DbfTable::create(file(), kFields);
  t.insert(std::vector<QVariantMap>{{{"name", "one"}, {"amt", 1}}, {{"name", "two"}, {"amt", 2}}, {{"name", "three"}}});
  t.updateAll({{"BAGS", 7}, {"Ok", true}});
  t.updateAll({{"name", "Firm"}});

  const QJsonArray records = ReadWithDbfread(file())["records"].toArray();
  ASSERT_EQ(records.size(), 3);
  const std::vector<QVariantMap> rows = t.rows();
  const QVariant amts[] = {1.0, 2.0, QVariant()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["name"], "Firm");
    EXPECT_EQ(rows[i]["bags"], 7.0);
    EXPECT_EQ(rows[i]["ok"], true);
    EXPECT_EQ(rows[i]["amt"], amts[i]);
    EXPECT_EQ(records[i].toObject()["BAGS"], 7);
    EXPECT_EQ(records[i].toObject()["NAME"], "Firm");
  }
}

TEST_F(DbfTest, RecordsMarkedDeletedByAnotherToolAreSkipped) {
  DbfTable t = DbfTable::create(file(), kFields);
  t.insert(std::vector<QVariantMap>{{{"name", "one"}}, {{"name", "two"}}, {{"name", "three"}}});
  {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 second = 32 + 32 * 6 + 1 + (1 + 10 + 10 + 5 + 8 + 1 + 20);
    f.seek(second);
    f.write("*");
  }
  t.updateAll({{"bags", 4}});
  t.insert({{"name", "four"}});

  QStringList names;
  for (const QVariantMap& r : t.rows()) names << r["name"].toString() + "/" + r["bags"].toString();
  EXPECT_EQ(names, (QStringList{"one/4", "three/4", "four/"}));
  const QJsonArray records = ReadWithDbfread(file())["records"].toArray();
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[1].toObject()["NAME"], "three");
  EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(DbfTest, ReopenedTableKeepsFieldsAndRowsAndTwoHandlesShareTheFile) {
  {
    DbfTable t = DbfTable::create(file(), {{"Party", 'C', 30, 0}, {"bal", 'N', 12, 3}, {"d", 'D', 0, 0}, {"f", 'L', 9, 0}});
    t.insert({{"party", "Shree Ganesh"}, {"bal", -12.125}});
  }
  DbfTable a = DbfTable::open(file());
  DbfTable b = DbfTable::open(file());
  const std::vector<DbfField>& fields = a.fields();
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(std::make_tuple(fields[0].name, fields[0].type, fields[0].length), std::make_tuple(QString("party"), 'C', 30));
  EXPECT_EQ(std::make_tuple(fields[1].name, fields[1].type, fields[1].length, fields[1].decimals),
            std::make_tuple(QString("bal"), 'N', 12, 3));
  EXPECT_EQ(fields[2].length, 8);
  EXPECT_EQ(fields[3].length, 1);

  a.insert({{"party", "from a"}});
  b.insert({{"party", "from b"}});
  a.insert({{"party", "from a again"}});
  const std::vector<QVariantMap> rows = DbfTable::open(file()).rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]["bal"], -12.125);
  EXPECT_EQ(rows[1]["party"], "from a");
  EXPECT_EQ(rows[2]["party"], "from b");
  EXPECT_EQ(rows[3]["party"], "from a again");
}

TEST_F(DbfTest, OpenAndCreateReportClearErrors) {
  EXPECT_THROW(DbfTable::open(file("missing.dbf")), DbfError);
  EXPECT_FALSE(QFile::exists(file("missing.dbf")));
  QFile junk(file("junk.dbf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(100, '\x8B'));  // a table with memo fields starts so
  junk.close();
  EXPECT_THROW(DbfTable::open(junk.fileName()), DbfError);

  const std::vector<std::vector<DbfField>> badLayouts = {
      {{"eleven_char", 'C', 10, 0}},
      {{"a", 'C', 255, 0}},
      {{"a", 'N', 10, 9}},
      {{"a", 'M', 10, 0}},
      {{"a", 'C', 10, 0}, {"A", 'N', 5, 0}},
  };
  std::vector<DbfField> overLong;  // 17 x 250 bytes: over the 4000-byte record
  for (int i = 0; i < 17; ++i) overLong.push_back({QString("x%1").arg(i), 'C', 250, 0});
  for (const auto& fields : badLayouts) EXPECT_THROW(DbfTable::create(file("bad.dbf"), fields), DbfError);
  EXPECT_THROW(DbfTable::create(file("bad.dbf"), overLong), DbfError);
  EXPECT_FALSE(QFile::exists(file("bad.dbf")));
  EXPECT_THROW(DbfTable::create(dir.filePath("no/such/folder/t.dbf"), kFields), DbfError);
}

// A row with every dbill column filled to its width: catches a field written at the wrong
// place or width, which would spill into its neighbour.
QVariantMap FullRow(const std::vector<DbfField>& fields, int seed) {
  QVariantMap row;
  for (size_t i = 0; i < fields.size(); ++i) {
    const DbfField& f = fields[i];
    if (f.type == 'C')
      row[f.name] = QString(f.length, QChar('a' + (seed + int(i)) % 26)).replace(0, 1, QChar(0xE9));
    else
      row[f.name] = (i % 2 ? -1 : 1) * (double(seed) * 100000 + double(i) + 0.25);
  }
  return row;
}

TEST_F(DbfTest, WideDbillRowsReadBackWholeWithDbfread) {
  StagingStore store(dir.path());
  DbfTable dbill = store.table("DBILL");
  const std::vector<DbfField>& fields = *StagingStore::layout("dbill");
  dbill.insert(std::vector<QVariantMap>{FullRow(fields, 1), FullRow(fields, 2)});
  dbill.updateAll({{"comp_name", "Kelvora Traders"}, {"add1", "Mandi Yard"}});

  const QJsonArray records = ReadWithDbfread(dbill.path())["records"].toArray();
  const std::vector<QVariantMap> rows = dbill.rows();
  ASSERT_EQ(records.size(), 2);
  ASSERT_EQ(rows.size(), 2u);
  for (int r = 0; r < 2; ++r) {
    QVariantMap expected = FullRow(fields, r + 1);
    expected["comp_name"] = "Kelvora Traders";
    expected["add1"] = "Mandi Yard";
    EXPECT_EQ(rows[r], expected);
    const QJsonObject rec = records[r].toObject();
    for (const DbfField& f : fields)
      EXPECT_EQ(rec[f.name.toUpper()].toVariant().toString(), expected[f.name].toString()) << f.name.toStdString();
  }
}

// how long these take: bench/staging_bench
TEST_F(DbfTest, TenThousandDbillRowsInABatchAndOneByOneAreAllKept) {
  StagingStore store(dir.path());
  DbfTable dbill = store.table("dbill");
  const std::vector<DbfField>& fields = *StagingStore::layout("dbill");
  std::vector<QVariantMap> batch(10000, FullRow(fields, 3));

  dbill.insert(batch);
  for (int i = 0; i < 10000; ++i) dbill.insert({{"inv_no", i}, {"cust_name", "Ramesh"}, {"amt", i * 1.5}});

  EXPECT_EQ(dbill.recordCount(), 20000);
  EXPECT_EQ(dbill.rows().back()["amt"], 9999 * 1.5);
}

struct FileNameCase {
  const char* asked;
  const char* file;
};

TEST_F(DbfTest, StagingFileNamesKeepTheirOldSpelling) {
  const StagingStore store(dir.path());
  for (const FileNameCase& c : std::vector<FileNameCase>{{"dbill", "dbill.dbf"},
                                                         {"DBILL", "dbill.dbf"},
                                                         {"Out_New", "out_new.dbf"},
                                                         {"s_detail", "s_Detail.DBF"},
                                                         {"crall", "CRALL.dbf"},
                                                         {"Other", "other.dbf"}})
    EXPECT_EQ(store.path(c.asked), dir.filePath(c.file)) << c.asked;
  for (const char* bad : {"../dbill", "a/b", "", "dbill.dbf"}) EXPECT_THROW(store.path(bad), DbfError) << bad;
  ASSERT_NE(StagingStore::layout("S_DETAIL"), nullptr);
  EXPECT_EQ(StagingStore::layout("S_DETAIL"), StagingStore::layout("s_Detail"));
  EXPECT_EQ(StagingStore::layout("nosuch"), nullptr);
}

TEST_F(DbfTest, EnsureAllCreatesEveryStagingTableForOtherReaders) {
  StagingStore store(dir.filePath("staging"));
  store.ensureAll();
  QStringList paths;
  for (const QString& name : StagingStore::names()) paths << store.path(name);
  const QJsonObject all = ReadWithDbfread(paths);

  const QStringList expectedNames = {"dbill", "out", "out_new", "dddd", "dddd2", "old_led", "final", "due",
                                     "s_Detail", "cashbk", "acash", "CRALL", "stk_rep", "led_out", "cdue", "cudhar"};
  EXPECT_EQ(StagingStore::names(), expectedNames);
  for (const QString& name : StagingStore::names()) {
    SCOPED_TRACE(name.toStdString());
    const QJsonObject other = all[store.path(name)].toObject();
    const std::vector<DbfField>& layout = *StagingStore::layout(name);
    QStringList want, got;
    for (const DbfField& f : layout) want << f.name.toUpper() + " " + QChar(f.type);
    for (const QJsonValue& f : other["fields"].toArray())
      got << f.toArray()[0].toString() + " " + f.toArray()[1].toString();
    EXPECT_EQ(got, want);
    EXPECT_TRUE(other["records"].toArray().isEmpty());
  }
  const QJsonArray dbillFields = all[store.path("dbill")].toObject()["fields"].toArray();
  QStringList dbillNames;
  for (const QJsonValue& f : dbillFields) dbillNames << f.toArray()[0].toString().toLower();
  for (const char* c : {"inv_no",    "inv_date",  "cust_name", "mit_name",   "qty",       "rate3",    "city",
                        "cold_unl",  "s_tax",     "trademark", "net_amt_r",  "qty_free",  "no_print", "d5",
                        "comp_name", "add3",      "address2",  "cont_r",     "cont_f",    "cont_m",   "company"})
    EXPECT_TRUE(dbillNames.contains(c)) << c;
  QStringList crall;
  for (const DbfField& f : *StagingStore::layout("crall")) crall << f.name;
  EXPECT_EQ(crall.size(), 22);
  EXPECT_EQ(crall.mid(0, 3), (QStringList{"name", "a1", "a2"}));
  EXPECT_EQ(crall.back(), "g3");
}

TEST_F(DbfTest, StagingTablesKeepTheirRowsAndAreRemadeWhenAColumnIsMissing) {
  StagingStore store(dir.path());
  store.table("due").insert({{"name", "Mohan"}, {"d0_7", 150}});
  store.ensureAll();
  ASSERT_EQ(store.table("DUE").rows().size(), 1u);
  EXPECT_EQ(store.table("due").rows()[0]["d0_7"], 150.0);

  DbfTable::create(store.path("out"), {{"ldate", 'C', 10, 0}}).insert({{"ldate", "01/04/2024"}});
  DbfTable out = store.table("out");
  EXPECT_EQ(out.fields().size(), StagingStore::layout("out")->size());
  EXPECT_EQ(out.recordCount(), 0);

  EXPECT_THROW(store.table("nosuch"), DbfError);
}

}  // namespace
