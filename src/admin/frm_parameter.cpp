#include "admin/frm_parameter.h"

#include <QGroupBox>
#include <QStyle>

#include "admin/parameters.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"

namespace kv::admin {

using platform::Answer;
using platform::Buttons;
using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {

constexpr int kGridRows = 200;  // the headings and 199 parameters; more rows when there are more
const QStringList kDrives{"D:", "E:", "F:", "G:", "H:", "I:"};

}  // namespace

frm_parameter::frm_parameter(core::Session& s) : core::Screen(s, "System Parameters Settings") {
  BuildControls();
  Form_Load();
}

void frm_parameter::BuildControls() {
  resize(platform::Twips(9720), platform::Twips(7800));
  auto* heading = MakeAt<QLabel>(this, "lbl_heading", 120, 120, 6000, 405, "System Parameters Settings");
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  heading->setFont(f);
  Command1 = MakeAt<QPushButton>(this, "Command1", 8160, 120, 1215, 375, "E&xit");

  tabs = MakeAt<QTabWidget>(this, "tabs", 120, 600, 9480, 7080);

  // ---- System Parameters
  auto* par = new QWidget;
  MakeAt<QLabel>(par, "lbl_parameters", 120, 120, 3000, 285, "Parameters");
  // the column headings carry no control names
  MakeAt<QLabel>(par, "", 120, 480, 1455, 285, "Code");
  MakeAt<QLabel>(par, "", 1680, 480, 1455, 285, "Name");
  MakeAt<QLabel>(par, "", 4680, 480, 1455, 285, "Value");
  MakeAt<QLabel>(par, "", 6240, 480, 1455, 285, "Effective Date");
  txt_cd = MakeAt<QLineEdit>(par, "txt_cd", 120, 780, 1455, 315);
  txt_particlr_f = MakeAt<QLineEdit>(par, "txt_particlr_f", 1680, 780, 2895, 315);
  txt_particlr_val = MakeAt<QLineEdit>(par, "txt_particlr_val", 4680, 780, 1455, 315);
  txt_dt = MakeAt<QLineEdit>(par, "txt_dt", 6240, 780, 1455, 315);
  cmd_save = MakeAt<QPushButton>(par, "cmd_save", 120, 1260, 1695, 375, "Add Parameters");
  cmd_del = MakeAt<QPushButton>(par, "cmd_del", 1920, 1260, 1455, 375, "Delete");
  cmd_ref = MakeAt<QPushButton>(par, "cmd_ref", 3480, 1260, 1455, 375, "Refresh");
  Image5 = MakeAt<QToolButton>(par, "Image5", 8520, 1200, 480, 480);
  Image5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Image5->setToolTip("Exit");
  grid_parametr = MakeAt<platform::FlexGrid>(par, "grid_parametr", 120, 1800, 9120, 4560);
  tabs->addTab(par, "System Parameters");

  // ---- Data Locations
  auto* loc = new QWidget;
  auto* paths = MakeAt<QGroupBox>(loc, "fra_paths", 120, 120, 9120, 5760, "Data Folders Path");
  struct Folder {
    const char* caption;
    const char* drive;
    const char* root1;
    const char* root2;
    QComboBox** driveBox;
    QLineEdit** root1Box;
    QLineEdit** root2Box;
  };
  const Folder folders[] = {
      {"Exchange Folder", "cmb_exg_drive", "txt_exg1", "txt_exg2", &cmb_exg_drive, &txt_exg1, &txt_exg2},
      {"Report Folder", "cmb_rpt", "txt_rpt1", "txt_rpt2", &cmb_rpt, &txt_rpt1, &txt_rpt2},
      {"SMS Folder", "cmb_sms", "txt_sms1", "txt_sms2", &cmb_sms, &txt_sms1, &txt_sms2},
      {"Data Folder", "cmb_data", "txt_data1", "txt_data2", &cmb_data, &txt_data1, &txt_data2},
  };
  int top = 360;
  for (const Folder& fo : folders) {
    const bool report = QString(fo.drive) == "cmb_rpt";
    auto* frame = MakeAt<QGroupBox>(paths, "", 120, top, 8880, report ? 1500 : 1080, fo.caption);
    MakeAt<QLabel>(frame, "", 120, 300, 1000, 285, "Drive");
    MakeAt<QLabel>(frame, "", 1320, 300, 2000, 285, "Root Folder");
    auto* drive = MakeAt<QComboBox>(frame, fo.drive, 120, 600, 1000, 315);
    drive->setEditable(true);
    MakeAt<QLabel>(frame, "", 1320, 630, 200, 285, "1");
    auto* r1 = MakeAt<QLineEdit>(frame, fo.root1, 1560, 600, 3360, 315);
    MakeAt<QLabel>(frame, "", 5040, 630, 200, 285, "2");
    auto* r2 = MakeAt<QLineEdit>(frame, fo.root2, 5280, 600, 3360, 315);
    *fo.driveBox = drive;
    *fo.root1Box = r1;
    *fo.root2Box = r2;
    if (report) {
      MakeAt<QLabel>(frame, "", 120, 1020, 2600, 285, "Reports Saving Arrangment");
      cmb_type = MakeAt<QComboBox>(frame, "cmb_type", 2760, 990, 2000, 315);
    }
    top += (report ? 1500 : 1080) + 120;
  }
  cmd_save_foldr = MakeAt<QPushButton>(loc, "cmd_save_foldr", 120, 5985, 1215, 375, "Save");
  Command2 = MakeAt<QPushButton>(loc, "Command2", 1440, 5985, 1215, 375, "E&xit");
  tabs->addTab(loc, "Data Locations");

  platform::SetTabOrder({txt_cd, txt_particlr_f, txt_particlr_val, txt_dt, cmd_save});
  // leaving the code checks it against the other rows, once the focus has arrived (the check
  // may take it back)
  flow().on(txt_cd).afterLeave([this] { txt_cd_LostFocus(); });
  flow().on(txt_particlr_val).kind(FieldKind::Amount);
  flow().on(txt_dt).kind(FieldKind::Date);

  connect(grid_parametr, &platform::FlexGrid::cellClicked, this, &frm_parameter::grid_parametr_Click);
  connect(cmd_save, &QPushButton::clicked, this, &frm_parameter::cmd_save_Click);
  connect(cmd_del, &QPushButton::clicked, this, &frm_parameter::cmd_del_Click);
  connect(cmd_ref, &QPushButton::clicked, this, &frm_parameter::cmd_ref_Click);
  connect(cmd_save_foldr, &QPushButton::clicked, this, &frm_parameter::cmd_save_foldr_Click);
  for (QAbstractButton* exit : std::initializer_list<QAbstractButton*>{Command1, Command2, Image5}) setExitButton(exit);
}

void frm_parameter::Form_Load() {
  // the id column is hidden; the text columns widen at the first pick
  grid_parametr->setColumns({{"sno"}, {"Id", 0}, {"Code"}, {"Name"}, {"Value"}, {"Eff Date"}});
  FillParameterGrid();
  cmd_save->setText("Add Parameters");
  cmb_type->addItems({"Client Wise", "Date Wise"});
  cmb_type->setCurrentIndex(0);
  cmd_del->hide();
  for (QComboBox* d : DriveBoxes()) {
    d->addItems(kDrives);
    d->setCurrentIndex(-1);  // blank until the first folder save
    d->setEditText("");
  }
  tabs->setCurrentIndex(1);  // opens on "Data Locations"
}

// ------------------------------------------------------------------ the parameter grid

void frm_parameter::FillParameterGrid(bool keepRow) {
  std::vector<ParameterRow> rows;
  if (!guard([&] { rows = ParameterTable(s_.db()).all(); }) && keepRow) return;
  std::vector<QStringList> cells;
  for (const ParameterRow& p : rows)
    cells.push_back({QString::number(cells.size() + 1), QString::number(p.id), p.code, p.name, p.value, p.effDate});
  if (keepRow)
    grid_parametr->refillRows(cells, kGridRows - 1, 1);  // by the row's id
  else
    grid_parametr->fillRows(cells, kGridRows - 1);
}

void frm_parameter::activated() { FillParameterGrid(true); }

void frm_parameter::grid_parametr_Click() {
  if (!clicked_once_) {
    for (int c = 2; c <= 5; ++c) grid_parametr->setColWidthTwips(c, 1500);
    clicked_once_ = true;
  }
  LoadParameterRow();
}

void frm_parameter::LoadParameterRow() {
  const int r = grid_parametr->row();
  const QString id = grid_parametr->textMatrix(r, 1);
  if (id.isEmpty()) {
    ClearParameterEntry();
    return;
  }
  picked_id = id.toInt();
  cmd_save->setText("Update");
  cmd_del->show();
  txt_cd->setText(grid_parametr->textMatrix(r, 2));
  txt_particlr_f->setText(grid_parametr->textMatrix(r, 3));
  txt_particlr_val->setText(grid_parametr->textMatrix(r, 4));
  txt_dt->setText(grid_parametr->textMatrix(r, 5));
}

void frm_parameter::ClearParameterEntry() {
  for (QLineEdit* e : {txt_cd, txt_particlr_f, txt_particlr_val, txt_dt}) e->clear();
  picked_id.reset();
  cmd_save->setText("Add Parameters");
  cmd_del->hide();
}

// ------------------------------------------------------------------ the code check

bool frm_parameter::DuplicateCode() {
  bool taken = false;
  if (!guard([&] { taken = ParameterTable(s_.db()).codeTaken(txt_cd->text(), picked_id); })) return false;
  if (!taken) return false;
  s_.dialogs.message("duplicate Code");
  txt_cd->clear();
  txt_cd->setFocus(Qt::OtherFocusReason);
  return true;
}

void frm_parameter::txt_cd_LostFocus() {
  if (txt_cd->isVisible() && !txt_cd->text().isEmpty()) DuplicateCode();
}

// ------------------------------------------------------------------ actions

void frm_parameter::cmd_save_Click() {
  // the code is checked here too: a click on Save can come before the check of leaving the box
  if (!txt_cd->text().isEmpty() && DuplicateCode()) return;
  if (txt_cd->text().isEmpty() || txt_particlr_f->text().isEmpty() || txt_particlr_val->text().isEmpty()) {
    s_.dialogs.message(" Enter the value ");
    txt_cd->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!flow().fieldsAcceptable()) return;  // a value or date that is no amount or no real date
  const ParameterRow entry{0, txt_cd->text(), txt_particlr_f->text(), txt_particlr_val->text(), txt_dt->text()};
  if (!guard([&] { ParameterTable(s_.db()).save(picked_id, entry); })) return;
  s_.dialogs.message("Saved");
  ClearParameterEntry();
  FillParameterGrid();
  txt_cd->setFocus(Qt::OtherFocusReason);
}

void frm_parameter::cmd_del_Click() {
  if (!picked_id) {
    s_.dialogs.message("Please select record");
    return;
  }
  if (s_.dialogs.message("Are you sure you want to remove this record", "Confrim Record Delete", Icon::None,
                         Buttons::YesNo) != Answer::Yes)
    return;
  if (!guard([&] { ParameterTable(s_.db()).remove(*picked_id); })) return;
  FillParameterGrid();
  ClearParameterEntry();
  txt_cd->setFocus(Qt::OtherFocusReason);
}

void frm_parameter::cmd_ref_Click() {
  ClearParameterEntry();
  txt_cd->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ folder settings

void frm_parameter::ClearFolderFields() {
  for (QLineEdit* e : RootBoxes()) e->clear();
  for (QComboBox* d : DriveBoxes()) {
    d->setCurrentIndex(0);
    d->setEditText(d->itemText(0));
  }
}

void frm_parameter::cmd_save_foldr_Click() {
  const auto roots = RootBoxes();
  if (std::all_of(roots.begin(), roots.end(), [](QLineEdit* e) { return e->text().isEmpty(); })) {
    s_.dialogs.message("Empty Entry");
    ClearFolderFields();
    return;
  }
  FolderSettings f;
  const auto drives = DriveBoxes();
  for (size_t i = 0; i < drives.size(); ++i) {
    f.values[i * 3] = drives[i]->currentText();
    f.values[i * 3 + 1] = roots[i * 2]->text();
    f.values[i * 3 + 2] = roots[i * 2 + 1]->text();
  }
  if (!guard([&] { ParameterTable(s_.db()).saveFolders(f); })) return;
  s_.dialogs.message("Updated");
  ClearFolderFields();
}

}  // namespace kv::admin
