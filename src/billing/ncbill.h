#pragma once
// ncbill, the buyers' billing screen ("Billing Process"): the bills of one day of the firm's sale
// lines listed one row per bill (every cash sale line, every buyer, every kind of the firm's own
// trading), marked for print by kind, city or the account's Mark flag, numbered (one day in every
// firm, or every day of a range), given numbers by hand, checked day by day, printed on the
// chosen paper or sent by SMS.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <memory>
#include <optional>
#include <vector>

#include "billing/bill_print.h"
#include "billing/bill_types.h"
#include "core/screen.h"
#include "platform/datebox.h"
#include "platform/grid.h"

namespace kv::platform {
class PrintJob;
}
namespace kv::sms {
class SmsPanel;
}

namespace kv::billing {

class ncbill : public core::Screen {
  Q_OBJECT
 public:
  explicit ncbill(core::Session& s);
  ~ncbill() override;

  // the paper list filled again ("A4/2" chosen), the date box set to today and focused; the
  // list, its marks and the chosen bill stay
  void activated() override;

  // what the list shows: the day's bills, or the day-by-day check of the numbers
  enum class ListKind { Bills, Check };
  ListKind listKind() const { return list_kind_; }
  // the day of the bills listed (the last successful Show)
  const QString& listDate() const { return list_date_; }
  const std::vector<ListedBill>& listedBills() const { return rows_; }
  // the bill opened last (Enter or a double-click in the list): empty code when none
  const BillKey& selectedBill() const { return selected_; }

  // top strip
  QPushButton* Command12 = nullptr;  // "Prev"
  QGroupBox* date_frame = nullptr;   // "Date"
  platform::DateBox* dt_Edit = nullptr;
  QPushButton* Command10 = nullptr;  // "&Show"
  QFrame* auto_frame = nullptr;      // the starting number, shown while the day has none
  QLineEdit* stno = nullptr;
  QLabel* last_date = nullptr;
  QPushButton* Command4 = nullptr;  // "Generate Bill No"
  QPushButton* Command8 = nullptr;  // "Full View"
  QPushButton* Blk_upd = nullptr;   // "Blk Update"
  QCheckBox* test = nullptr;        // "Test": read by nothing
  QCheckBox* Check3 = nullptr;      // the list by bill number
  platform::FlexGrid* grid_show = nullptr;

  // bottom strip
  QGroupBox* view_Frame = nullptr;
  QRadioButton* view_opt1 = nullptr;  // "Only Marked"
  QRadioButton* view_opt2 = nullptr;  // "City Wise"
  QLabel* lbl_city = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command11 = nullptr;  // "Refresh"
  QCheckBox* sms_check = nullptr;    // "SMS"
  QGroupBox* Frame4 = nullptr;       // "Print"
  QRadioButton* Option1 = nullptr;   // "Cash Bills"
  QRadioButton* Option2 = nullptr;   // "Credit Bills"
  QRadioButton* Option3 = nullptr;   // "Purchase Bill"
  QComboBox* cmb_paper = nullptr;
  QPushButton* Command5 = nullptr;  // "Print"
  QCheckBox* Check1 = nullptr;      // "Preview"
  QPushButton* Command1 = nullptr;  // "E&xit"

  // the bulk numbering, shown by "Blk Update"
  QGroupBox* blk_frame = nullptr;
  platform::DateBox* st_Date1 = nullptr;
  platform::DateBox* fin_date1 = nullptr;
  QCheckBox* status_check = nullptr;  // "Status"
  QPushButton* Command6 = nullptr;    // "Start Update"

  // the number typed for a bill
  QFrame* exp_frame = nullptr;
  QCheckBox* Check2 = nullptr;  // "Loading Details": the frame open or collapsed
  QLineEdit* mjr_Exp = nullptr;
  QLabel* cname = nullptr;
  QLabel* Ggross = nullptr;
  QPushButton* Command7 = nullptr;  // "&Save"
  QPushButton* Command9 = nullptr;  // "&Okay"

  sms::SmsPanel* sms_panel = nullptr;  // hidden: the SMS of a run goes through it

  // ---- the list (ncbill.cpp)
  void Form_Load();
  void LoadCityList();
  void SetEntryGridHeadings();
  void ShowCityList();
  void Command10_Click();
  void FillEntriesGrid();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void view_opt1_Click();
  void view_opt2_Click();
  void Command11_Click();
  void grid_show_DblClick();
  void grid_show_KeyDown(int key);
  void cmd_delete_Click();
  void CalcEntryTotals();

  // ---- the actions (ncbill_actions.cpp)
  void Check2_Click();
  void LoadBillNoChange();
  void Command7_Click();
  void Command9_Click();
  void Command4_Click();
  void Blk_upd_Click();
  void Command6_Click();
  void Command8_Click();
  void Command12_Click();
  void Command5_Click();

 private:
  void BuildControls();
  void BuildBottom();
  void BuildHiddenFrames();
  void DeclareFlow();
  // The box's text when it is a complete date in the financial year; else the user is told,
  // the focus goes back to the box, and nothing.
  std::optional<QString> CheckedDay(QLineEdit* box);
  // the bill of a list row (1..), nothing for the heading or a row past the bills
  std::optional<int> BillRow(int row) const;
  // the marks of column 8 set over every bill row
  void SetMarks(const std::vector<QString>& marks);
  void SelectPaper(const QString& paper);
  // "Credit Bills" selected, its own marking run when it was not
  void SelectCredit();
  PrintKind ChosenKind() const;
  Paper ChosenPaper() const;
  std::vector<MarkedBill> Marks() const;
  // numbers the day in every firm; false when the numbering failed (told)
  bool NumberDay(const QString& day, bool tell_empty_firms);

  std::unique_ptr<platform::PrintJob> crep;
  ListKind list_kind_ = ListKind::Bills;
  QString list_date_;
  std::vector<ListedBill> rows_;
  BillKey selected_;
  BillKey deleting_;  // the bill whose row Delete takes out
  bool line_deleted_ = false;
};

}  // namespace kv::billing
