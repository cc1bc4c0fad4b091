#include "core/config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "core/dbnames.h"
#include "support/ui.h"

using namespace kv::core;

namespace {

// A data folder holding the start-up files; each file is written only when given.
class DataFolder {
 public:
  DataFolder() { QDir(dir_.path()).mkpath("sms"); }
  DataFolder& file(const QString& name, const QByteArray& content) {
    QFile f(QDir(dir_.path()).filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return *this;
  }
  // the three files start-up cannot do without
  DataFolder& usual() {
    return file("IP.DAT", "127.0.0.1\r\n").file("sms/message.txt", "OPEN\r\n").file("sms/port.txt", "3\r\n");
  }
  StartupFiles read() const {
    InstallConfig c;
    c.data_dir = dir_.path();
    return StartupFiles::read(c);
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

TEST(StartupFiles, ServerAddressIsTheLastItemWithoutQuotes) {
  struct Case {
    const char* content;
    const char* address;
  } const cases[] = {
      {"10.0.0.5", "10.0.0.5"},
      {"\"10.0.0.5\"\r\n", "10.0.0.5"},
      {"first,second,third", "third"},
      {"\"a\", \"b\"\r\n", "b"},
      {"old-host\r\nnew-host\r\n", "new-host"},
      {"old-host\nnew-host\n", "new-host"},
      {"host\r\n\r\n\r\n", "host"},  // blank lines at the end do not empty it
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    DataFolder d;
    d.usual().file("IP.DAT", c.content);
    EXPECT_EQ(d.read().server_address, QString(c.address));
  }
}

TEST(StartupFiles, ModemPortIsTheRoundedLeadingNumberOfTheFirstLine) {
  struct Case {
    const char* content;
    int port;
  } const cases[] = {
      {" 3 \r\n", 3}, {"COM3\r\n", 0}, {"2.6", 3}, {"4\r\n7\r\n", 4}, {"12abc", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    DataFolder d;
    d.usual().file("sms/port.txt", c.content);
    EXPECT_EQ(d.read().comm_port, c.port);
  }
}

TEST(StartupFiles, MessageIsTheFirstLineAsItStands) {
  struct Case {
    const char* content;
    const char* message;
  } const cases[] = {{"NUK\r\nsomething else\r\n", "NUK"}, {" nuk ", " nuk "}, {"OPEN\n", "OPEN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    DataFolder d;
    d.usual().file("sms/message.txt", c.content);
    EXPECT_EQ(d.read().sms_message, QString(c.message));
  }
}

TEST(StartupFiles, DatabasePrefixIsTheTrimmedFirstLineWhenTheFileExists) {
  {
    DataFolder d;
    d.usual();
    EXPECT_EQ(d.read().db_prefix, "");
  }
  {
    DataFolder d;
    d.usual().file("MYDATA.TXT", "  shop_  \r\nsecond line\r\n");
    EXPECT_EQ(d.read().db_prefix, "shop_");
  }
}

TEST(StartupFiles, MissingOrEmptyFilesStopTheStartNamingTheFile) {
  struct Case {
    const char* file;
    std::optional<QByteArray> content;  // nullopt: the file is removed
  } const cases[] = {
      {"IP.DAT", std::nullopt},
      {"sms/message.txt", std::nullopt},
      {"sms/message.txt", QByteArray()},
      {"sms/port.txt", std::nullopt},
      {"sms/port.txt", QByteArray()},
      {"MYDATA.TXT", QByteArray()},  // present but empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.content ? " empty" : " missing"));
    DataFolder d;
    d.usual();
    if (c.content) d.file(c.file, *c.content);
    else QFile::remove(QDir(d.path()).filePath(c.file));
    try {
      d.read();
      ADD_FAILURE() << "start-up went on";
    } catch (const StartupError& e) {
      EXPECT_TRUE(QString(e.what()).contains(QString(c.file))) << e.what();
    }
  }
}

TEST(DbNames, YearDatabaseIsPrefixAndPair) {
  struct Case {
    const char* prefix;
    const char* pair;
    const char* name;
  } const cases[] = {
      {"", "20182019", "kelvora_20182019"},
      {"   ", "20172018", "kelvora_20172018"},
      {"shop_", "20182019", "shop_20182019"},
      {" shop_ ", "20172018", "shop_20172018"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.prefix + "' " + c.pair);
    EXPECT_EQ(YearDbName(c.prefix, c.pair), QString(c.name));
  }
}

TEST(DbNames, FirmOwnDatabaseNeedsAListNoOfMoreThanOneCharacter) {
  struct Case {
    const char* list_no;
    std::optional<QString> name;
  } const cases[] = {
      {"abc", QString("abc_20182019")},
      {" ab ", QString("ab_20182019")},
      {"a", std::nullopt},
      {" a ", std::nullopt},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.list_no + "'");
    EXPECT_EQ(ListNoDbName(c.list_no, "20182019"), c.name);
  }
}

TEST(DbNames, SisterFirmSwapsTheDigitBeforeTheLastCharacter) {
  struct Case {
    const char* prefix;
    int sister;
    bool first;
    const char* other;
  } const cases[] = {
      {"stem1_", 2, true, "stem2_20182019"},
      {"stem2_", 1, false, "stem1_20182019"},
      {" stem1_ ", 2, true, "stem2_20182019"},
      {"stem3_", 1, false, "stem1_20182019"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    SisterDb s = XwSisterDb(c.prefix, "20182019");
    EXPECT_EQ(s.sister_firm_digit, c.sister);
    EXPECT_EQ(s.first_of_two_firms, c.first);
    EXPECT_EQ(s.other_db_name, QString(c.other));
  }
}

TEST(DbNames, OnlyPlainNamesMayBeOpened) {
  struct Case {
    const char* name;
    bool valid;
  } const cases[] = {
      {"kelvora_20182019", true},
      {"abc_20182019", true},
      {"", false},
      {"abc;DROP DATABASE x", false},
      {"ab`c", false},
      {"with space", false},
      {"db-1", false},
      {"../etc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidDbName(c.name), c.valid);
  }
  EXPECT_FALSE(IsValidDbName(QString(65, 'a')));
  EXPECT_TRUE(IsValidDbName(QString(64, 'a')));
}

TEST(DbNames, YearPairIsTwoFollowingYears) {
  EXPECT_TRUE(IsYearPair("20182019"));
  EXPECT_FALSE(IsYearPair("20182020"));
  EXPECT_FALSE(IsYearPair("2018201"));
  EXPECT_FALSE(IsYearPair("2018-2019"));
}

}  // namespace
