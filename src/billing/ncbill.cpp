#include "billing/ncbill.h"

#include "billing/bill_rules.h"
#include "billing/bill_store.h"
#include "core/entry_questions.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/party_finder.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sms/sms_panel.h"

namespace kv::billing {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {

constexpr int kListCols = 16;
constexpr int kMarkCol = 8;
const QStringList kPapers{"A4", "A4/4", "A4/2", "Dos Print"};

// The list's 16 columns: before the first fill only code, name, amount, number and id show.
std::vector<platform::FlexGrid::Column> ListColumns(bool filled) {
  std::vector<platform::FlexGrid::Column> cols(kListCols, {QString(), 0});
  cols[0].widthTwips = 1000;
  cols[1] = {"Code", 1200};
  cols[2] = {"Name", 3500};
  cols[3] = {"Amount", 1500};
  cols[5] = {"Bill No", 900};
  cols[6] = {"Id", 900};
  if (filled) {
    cols[7] = {"No. Item", 900};
    cols[8] = {"Print Y/N", 1000};
    cols[11] = {"City", 1500};
    cols[12] = {"Mark", 500};
  }
  return cols;
}

}  // namespace

ncbill::ncbill(core::Session& s)
    : core::Screen(s, "Billing Process"), crep(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
  BuildControls();
  Form_Load();
}

ncbill::~ncbill() = default;

void ncbill::BuildControls() {
  resize(platform::Twips(15240), platform::Twips(10380));

  Command12 = MakeAt<QPushButton>(this, "Command12", 120, 240, 975, 375, "Prev");
  date_frame = MakeAt<QGroupBox>(this, "date_frame", 1200, 60, 3600, 900, "Date");
  dt_Edit = MakeAt<platform::DateBox>(date_frame, "dt_Edit", 120, 420, 1560, 315);
  dt_Edit->setCalendarEnabled(false);
  Command10 = MakeAt<QPushButton>(date_frame, "Command10", 1920, 360, 1455, 420, "&Show");

  auto_frame = MakeAt<QFrame>(this, "auto_frame", 4920, 60, 4200, 1140);
  auto_frame->setFrameShape(QFrame::Box);
  MakeAt<QLabel>(auto_frame, "lbl_stno", 120, 60, 1500, 255, "Starting No");
  stno = MakeAt<QLineEdit>(auto_frame, "stno", 120, 360, 1500, 315);
  last_date = MakeAt<QLabel>(auto_frame, "last_date", 120, 780, 1800, 255);
  Command4 = MakeAt<QPushButton>(auto_frame, "Command4", 1800, 300, 2220, 420, "Generate Bill No");
  auto_frame->hide();

  Command8 = MakeAt<QPushButton>(this, "Command8", 9360, 240, 1455, 375, "Full View");
  Blk_upd = MakeAt<QPushButton>(this, "Blk_upd", 10920, 240, 1455, 375, "Blk Update");
  test = MakeAt<QCheckBox>(this, "test", 12600, 240, 1200, 315, "Test");
  Check3 = MakeAt<QCheckBox>(this, "Check3", 120, 1260, 255, 255);
  Check3->setToolTip("List the bills by number");

  grid_show = MakeAt<platform::FlexGrid>(this, "grid_show", 120, 1560, 15000, 6000);

  BuildBottom();
  BuildHiddenFrames();
  setExitButton(Command1);

  platform::SetTabOrder({dt_Edit,   grid_show, Command10, Command9,  Command7,     mjr_Exp,  Command4,  stno,
                         Option1,   Option2,   Option3,   Command5,  Check1,       Command1, sms_check, cmb_paper,
                         Command6,  fin_date1, st_Date1,  Blk_upd,   status_check, Check3,   Command8,  List1,
                         view_opt1, view_opt2, test,      Command11, Command12});
  DeclareFlow();

  connect(Command10, &QPushButton::clicked, this, &ncbill::Command10_Click);
  connect(Option1, &QRadioButton::clicked, this, &ncbill::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &ncbill::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &ncbill::Option3_Click);
  connect(view_opt1, &QRadioButton::clicked, this, &ncbill::view_opt1_Click);
  connect(view_opt2, &QRadioButton::clicked, this, &ncbill::view_opt2_Click);
  connect(Command11, &QPushButton::clicked, this, &ncbill::Command11_Click);
  connect(grid_show, &platform::FlexGrid::dblClick, this, &ncbill::grid_show_DblClick);
  connect(grid_show, &platform::FlexGrid::keyDown, this,
          [this](int key, Qt::KeyboardModifiers) { grid_show_KeyDown(key); });
  connect(Check2, &QCheckBox::clicked, this, &ncbill::Check2_Click);
  connect(Command7, &QPushButton::clicked, this, &ncbill::Command7_Click);
  connect(Command9, &QPushButton::clicked, this, &ncbill::Command9_Click);
  connect(Command4, &QPushButton::clicked, this, &ncbill::Command4_Click);
  connect(Blk_upd, &QPushButton::clicked, this, &ncbill::Blk_upd_Click);
  connect(Command6, &QPushButton::clicked, this, &ncbill::Command6_Click);
  connect(Command8, &QPushButton::clicked, this, &ncbill::Command8_Click);
  connect(Command12, &QPushButton::clicked, this, &ncbill::Command12_Click);
  connect(Command5, &QPushButton::clicked, this, &ncbill::Command5_Click);
}

void ncbill::BuildBottom() {
  view_Frame = MakeAt<QGroupBox>(this, "view_Frame", 120, 7680, 6120, 2400);
  view_opt1 = MakeAt<QRadioButton>(view_Frame, "view_opt1", 120, 360, 1680, 315, "Only Marked");
  view_opt2 = MakeAt<QRadioButton>(view_Frame, "view_opt2", 120, 780, 1680, 315, "City Wise");
  lbl_city = MakeAt<QLabel>(view_Frame, "lbl_city", 1920, 180, 2280, 255, "City Name");
  List1 = MakeAt<QListWidget>(view_Frame, "List1", 1920, 480, 2400, 1740);
  Command11 = MakeAt<QPushButton>(view_Frame, "Command11", 4500, 360, 1455, 420, "Refresh");

  sms_check = MakeAt<QCheckBox>(this, "sms_check", 6360, 7800, 900, 315, "SMS");

  Frame4 = MakeAt<QGroupBox>(this, "Frame4", 7320, 7680, 7800, 2400, "Print");
  Option1 = MakeAt<QRadioButton>(Frame4, "Option1", 120, 360, 1800, 315, "Cash Bills");
  Option2 = MakeAt<QRadioButton>(Frame4, "Option2", 120, 780, 1800, 315, "Credit Bills");
  Option3 = MakeAt<QRadioButton>(Frame4, "Option3", 120, 1200, 1800, 315, "Purchase Bill");
  MakeAt<QLabel>(Frame4, "lbl_paper", 2100, 300, 1560, 255, "Peper Size");
  cmb_paper = MakeAt<QComboBox>(Frame4, "cmb_paper", 2100, 600, 1560, 315);
  Command5 = MakeAt<QPushButton>(Frame4, "Command5", 3900, 360, 1455, 420, "Print");
  Check1 = MakeAt<QCheckBox>(Frame4, "Check1", 3900, 900, 1455, 315, "Preview");
  Command1 = MakeAt<QPushButton>(Frame4, "Command1", 5580, 360, 1455, 420, "E&xit");
}

void ncbill::BuildHiddenFrames() {
  blk_frame = MakeAt<QGroupBox>(this, "blk_frame", 8760, 1560, 6120, 2220, "Bulk Billing Updation");
  auto* range = MakeAt<QGroupBox>(blk_frame, "range_frame", 120, 300, 3960, 1740, "Date Range");
  st_Date1 = MakeAt<platform::DateBox>(range, "st_Date1", 120, 420, 1680, 315);
  fin_date1 = MakeAt<platform::DateBox>(range, "fin_date1", 2040, 420, 1680, 315);
  st_Date1->setCalendarEnabled(false);
  fin_date1->setCalendarEnabled(false);
  status_check = MakeAt<QCheckBox>(range, "status_check", 120, 960, 1500, 315, "Status");
  Command6 = MakeAt<QPushButton>(blk_frame, "Command6", 4260, 780, 1695, 420, "Start Update");
  blk_frame->hide();

  exp_frame = MakeAt<QFrame>(this, "exp_frame", 3840, 2160, 2775, 5775);
  exp_frame->setFrameShape(QFrame::Box);
  exp_frame->setAutoFillBackground(true);
  Check2 = MakeAt<QCheckBox>(exp_frame, "Check2", 0, 0, 1695, 255, "Loading Details");
  MakeAt<QLabel>(exp_frame, "lbl_exp1", 120, 480, 2400, 255, "New Bill no");
  mjr_Exp = MakeAt<QLineEdit>(exp_frame, "mjr_Exp", 120, 780, 2400, 315);
  mjr_Exp->setMaxLength(10);  // the column's width; letters allowed ("12A")
  cname = MakeAt<QLabel>(exp_frame, "cname", 120, 1260, 2520, 255);
  MakeAt<QLabel>(exp_frame, "lbl_gross", 120, 1620, 1140, 255, "Gross Sale ");
  Ggross = MakeAt<QLabel>(exp_frame, "Ggross", 1320, 1620, 1320, 255);
  Command7 = MakeAt<QPushButton>(exp_frame, "Command7", 120, 2160, 1155, 420, "&Save");
  Command9 = MakeAt<QPushButton>(exp_frame, "Command9", 1440, 2160, 1155, 420, "&Okay");
  exp_frame->hide();

  sms_panel = new sms::SmsPanel(s_, "ncbill", this, "sms_panel");
  sms_panel->hide();
  sms_panel->txtLog->hide();
}

void ncbill::DeclareFlow() {
  flow().on(dt_Edit).kind(FieldKind::Date, "Please Enter Proper Date");
  for (platform::DateBox* d : {st_Date1, fin_date1}) flow().on(d).kind(FieldKind::Date, "Please Enter Proper Date");
  flow().on(stno).kind(FieldKind::Whole);
  // Enter in the date box lands past "&Show" (it does not press it)
  flow().on(dt_Edit).next([this] { return flow().nextOf(Command10); });
  // Enter in the list opens the bill, then goes on to "&Show"
  flow().on(grid_show).onEnter([this] {
    grid_show_DblClick();
    return false;
  });
}

void ncbill::Form_Load() {
  Option1->setChecked(true);
  Check1->setChecked(true);
  LoadCityList();
  SetEntryGridHeadings();
}

void ncbill::activated() {
  cmb_paper->clear();
  cmb_paper->addItems(kPapers);
  SelectPaper("A4/2");
  dt_Edit->setText(core::FormatDmy(s_.clock.today()));
  dt_Edit->setEnabled(true);
  dt_Edit->show();
  dt_Edit->setFocus(Qt::OtherFocusReason);
}

void ncbill::LoadCityList() {
  QStringList regions;
  if (!guard([&] { regions = masters::RegionNames(s_.db()); })) return;
  List1->clear();
  for (const QString& r : regions)
    if (!r.startsWith('<')) List1->addItem(r);
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void ncbill::SetEntryGridHeadings() {
  grid_show->setColumns(ListColumns(false));
  grid_show->fillRows({}, 1);
}

void ncbill::ShowCityList() {
  const bool city = view_opt2->isChecked();
  lbl_city->setVisible(city);
  List1->setVisible(city);
}

std::optional<QString> ncbill::CheckedDay(QLineEdit* box) {
  const QString text = box->text();
  if (!core::ParseDmy(text) || !core::DateInFinYear(text, s_.login.fin_year, s_.login.user_name)) {
    s_.dialogs.message("Please Enter Proper Date", "Date Error", Icon::Information);
    box->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return text;
}

void ncbill::Command10_Click() { FillEntriesGrid(); }

void ncbill::FillEntriesGrid() {
  const std::optional<QString> day = CheckedDay(dt_Edit);
  if (!day) return;
  DayBillList list(s_.db(), s_.firm.firm_no);
  bool has_lines = false;
  if (!guard([&] { has_lines = list.dayHasLines(*day); })) return;
  if (!has_lines) {
    s_.dialogs.message("No Record Exist For Date", "No Record Found", Icon::Information);
    return;
  }
  std::vector<ListedBill> bills;
  if (!guard([&] {
        list.rebuild(*day);
        bills = list.list(*day, Check3->isChecked());
      }))
    return;
  auto_frame->hide();
  if (bills.empty()) {
    s_.dialogs.message("Data Not found", "Data not found", Icon::Information);
    return;
  }

  grid_show->setColumns(ListColumns(true));
  std::vector<QStringList> cells;
  cells.reserve(bills.size());
  bool numbered = false;
  for (size_t i = 0; i < bills.size(); ++i) {
    cells.push_back(ListCells(bills[i], static_cast<int>(i) + 1));
    numbered = numbered || Numbered(ShownBillNo(bills[i].billno, bills[i].new_billno));
  }
  grid_show->fillRows(cells);
  grid_show->setCurrentCell(static_cast<int>(bills.size()), 1);
  rows_ = std::move(bills);
  list_date_ = *day;
  list_kind_ = ListKind::Bills;

  if (numbered) return;
  Proposal p;
  if (!guard([&] { p = list.proposal(); })) return;
  auto_frame->show();
  stno->setText(QString::number(p.start));
  if (p.date) last_date->setText(*p.date);
}

// ---- marks

std::optional<int> ncbill::BillRow(int row) const {
  if (list_kind_ != ListKind::Bills || row < 1 || row > static_cast<int>(rows_.size())) return std::nullopt;
  return row - 1;
}

void ncbill::SetMarks(const std::vector<QString>& marks) {
  if (list_kind_ != ListKind::Bills) return;
  for (size_t i = 0; i < marks.size() && i < rows_.size(); ++i)
    grid_show->setTextMatrix(static_cast<int>(i) + 1, kMarkCol, marks[i]);
}

void ncbill::SelectPaper(const QString& paper) {
  const int i = cmb_paper->findText(paper);
  if (i >= 0) cmb_paper->setCurrentIndex(i);
}

void ncbill::Option1_Click() {
  std::vector<QString> codes;
  for (const ListedBill& b : rows_) codes.push_back(b.key.client_code);
  const PrintKind kind = ChosenKind();
  SetMarks(MarksForKind(codes, kind));
  SelectPaper(PaperForKind(kind));
}

void ncbill::Option2_Click() { Option1_Click(); }

void ncbill::Option3_Click() { Option1_Click(); }

void ncbill::SelectCredit() {
  if (Option2->isChecked()) return;
  Option2->setChecked(true);
  Option2_Click();
}

void ncbill::view_opt2_Click() { ShowCityList(); }

void ncbill::Command11_Click() {
  SelectCredit();
  std::vector<QString> cities;
  for (const ListedBill& b : rows_) cities.push_back(b.city);
  const QListWidgetItem* chosen = List1->currentItem();
  SetMarks(MarksForCity(cities, chosen ? chosen->text() : QString()));
  SelectPaper("A4/2");
}

void ncbill::view_opt1_Click() {
  SelectCredit();
  ShowCityList();
  std::vector<QString> flags;
  for (const ListedBill& b : rows_) flags.push_back(b.ctcl);
  SetMarks(MarksForFlag(flags));
  SelectPaper("A4/2");
}

PrintKind ncbill::ChosenKind() const {
  if (Option2->isChecked()) return PrintKind::Credit;
  if (Option3->isChecked()) return PrintKind::Purchase;
  return PrintKind::Cash;
}

Paper ncbill::ChosenPaper() const {
  switch (cmb_paper->currentIndex()) {
    case 0:
      return Paper::A4;
    case 1:
      return Paper::A4Quarter;
    case 3:
      return Paper::Dos;
    default:
      return Paper::A4Half;
  }
}

std::vector<MarkedBill> ncbill::Marks() const {
  std::vector<MarkedBill> marks;
  if (list_kind_ != ListKind::Bills) return marks;
  for (size_t i = 0; i < rows_.size(); ++i)
    marks.push_back({rows_[i].key, grid_show->textMatrix(static_cast<int>(i) + 1, kMarkCol)});
  return marks;
}

// ---- the list's keys

void ncbill::grid_show_DblClick() {
  selected_ = {};
  if (const std::optional<int> b = BillRow(grid_show->row())) {
    const int r = grid_show->row();
    selected_ = rows_[*b].key;
    cname->setText(grid_show->textMatrix(r, 2));
    Ggross->setText(platform::PlainNumber(core::VbVal(grid_show->textMatrix(r, 3))));
  } else if (list_kind_ != ListKind::Bills) {
    return;  // the day-by-day check holds no bills
  }
  Check2->setChecked(true);
  Check2_Click();
}

void ncbill::grid_show_KeyDown(int key) {
  const std::optional<int> b = BillRow(grid_show->row());
  if (!b) return;
  const int r = grid_show->row();
  if (key == Qt::Key_Space) {
    grid_show->setTextMatrix(r, kMarkCol, ToggleMark(grid_show->textMatrix(r, kMarkCol)));
    return;
  }
  if (key != Qt::Key_Delete) return;
  line_deleted_ = false;
  deleting_ = rows_[*b].key;
  cmd_delete_Click();
  if (!line_deleted_) return;
  rows_.erase(rows_.begin() + *b);
  if (rows_.empty()) {
    grid_show->fillRows({});
    return;
  }
  grid_show->removeItem(r);
  CalcEntryTotals();
}

void ncbill::cmd_delete_Click() {
  if (!core::AskDeleteEntry(s_.dialogs)) return;
  line_deleted_ = guard([&] { DayBillList(s_.db(), s_.firm.firm_no).remove(deleting_); });
}

void ncbill::CalcEntryTotals() {
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) grid_show->setTextMatrix(r, 0, QString::number(r));
}

}  // namespace kv::billing
