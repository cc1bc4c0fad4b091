#include "masters/frm_entry.h"

#include <QStyle>

#include "core/session.h"
#include "platform/controls.h"
#include "platform/db.h"
#include "platform/geometry.h"

namespace kv::masters {

using platform::Answer;
using platform::Buttons;
using platform::DecimalBound;
using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;
using platform::SetGeometryTwips;

frm_entry::frm_entry(core::Session& s) : core::Screen(s, "Entry Form") {
  BuildControls();
  Form_Load();
}

frm_entry::~frm_entry() = default;

void frm_entry::BuildControls() {
  resize(platform::Twips(10200), platform::Twips(6300));

  common_frame = MakeAt<QGroupBox>(this, "common_frame", 120, 60, 9960, 6060);

  Image3 = MakeAt<QPushButton>(common_frame, "Image3", 240, 300, 1080, 420, "&New");
  img_Edit = MakeAt<QPushButton>(common_frame, "img_Edit", 1440, 300, 1080, 420, "&Edit");
  img_del = MakeAt<QPushButton>(common_frame, "img_del", 2640, 300, 1080, 420, "&Delete");
  Image5 = MakeAt<QPushButton>(common_frame, "Image5", 9000, 300, 720, 420);
  Image5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Image5->setToolTip("Close");

  lst_data = MakeAt<QListWidget>(common_frame, "lst_data", 240, 840, 3480, 4560);
  lst_data->setSelectionMode(QAbstractItemView::SingleSelection);

  // the status line stays in sight when the entry panel closes after a save, so the
  // result of the save can be read
  lbl_msg = MakeAt<QLabel>(common_frame, "lbl_msg", 3840, 5580, 5880, 315);
  lbl_msg->setStyleSheet("color: rgb(192,0,0); font-weight: bold;");

  // the entry panel
  center_frame = MakeAt<QGroupBox>(common_frame, "center_frame", 3840, 780, 3960, 4680);
  lbl_name = MakeAt<QLabel>(center_frame, "lbl_name", 120, 300, 1560, 285, "Name");
  txt_name = MakeAt<QLineEdit>(center_frame, "txt_name", 1680, 270, 2160, 315);
  lbl_hname = MakeAt<QLabel>(center_frame, "lbl_hname", 120, 720, 1560, 285, "Hindi Name");
  hname = MakeAt<QLineEdit>(center_frame, "hname", 1680, 690, 2160, 315);

  // packings only
  lbl_brdnug = MakeAt<QLabel>(center_frame, "lbl_brdnug", 120, 1140, 1560, 285, "Seq no");
  txt_brdnug = MakeAt<QLineEdit>(center_frame, "txt_brdnug", 1680, 1110, 1200, 315);
  lbl_combo1 = MakeAt<QLabel>(center_frame, "lbl_combo1", 120, 1560, 1560, 285, "Crate Type");
  Combo1 = MakeAt<QComboBox>(center_frame, "Combo1", 1680, 1530, 1560, 315);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  lbl_copen = MakeAt<QLabel>(center_frame, "lbl_copen", 120, 1980, 1560, 285, "Opening");
  copen = MakeAt<QLineEdit>(center_frame, "copen", 1680, 1950, 1200, 315);

  // items only, in the place of the packing boxes
  rate_frame = MakeAt<QGroupBox>(center_frame, "rate_frame", 120, 1080, 3720, 2340, "Rates Applied");
  Option1 = MakeAt<QRadioButton>(rate_frame, "Option1", 120, 300, 1680, 285, "Per KG");
  Option2 = MakeAt<QRadioButton>(rate_frame, "Option2", 1860, 300, 1740, 285, "Per 40 KG");
  Option3 = MakeAt<QRadioButton>(rate_frame, "Option3", 120, 660, 1680, 285, "Per PC/Nag");
  Option4 = MakeAt<QRadioButton>(rate_frame, "Option4", 1860, 660, 1740, 285, "Per Qntl");
  lbl_wtnug = MakeAt<QLabel>(rate_frame, "lbl_wtnug", 120, 1170, 1440, 285, "Wt Per Nug");
  txt_wtnug = MakeAt<QLineEdit>(rate_frame, "txt_wtnug", 1560, 1140, 1200, 315);
  lbl_katnug = MakeAt<QLabel>(rate_frame, "lbl_katnug", 120, 1620, 1440, 285, "Kaat Per Nug");
  txt_katnug = MakeAt<QLineEdit>(rate_frame, "txt_katnug", 1560, 1590, 1200, 315);

  save_img = MakeAt<QPushButton>(center_frame, "save_img", 120, 3720, 720, 600);
  save_img->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  save_img->setToolTip("Save");
  save_caption = MakeAt<QPushButton>(center_frame, "save_caption", 900, 3840, 1440, 375, "&Save");
  save_caption->setFlat(true);
  save_caption->setFocusPolicy(Qt::NoFocus);

  // the item charges, beside the panel
  item_Extra = MakeAt<QGroupBox>(common_frame, "item_Extra", 7920, 780, 1920, 2460);
  MakeAt<QLabel>(item_Extra, "lbl_brd", 120, 240, 1680, 285, "Bardana Per Nug");
  txt_brd = MakeAt<QLineEdit>(item_Extra, "txt_brd", 120, 540, 1680, 315);
  MakeAt<QLabel>(item_Extra, "lbl_comm", 120, 960, 1680, 285, "Commission %");
  txt_comm = MakeAt<QLineEdit>(item_Extra, "txt_comm", 120, 1260, 1680, 315);
  MakeAt<QLabel>(item_Extra, "lbl_mtax", 120, 1680, 1680, 285, "Market Tax %");
  txt_mtax = MakeAt<QLineEdit>(item_Extra, "txt_mtax", 120, 1980, 1680, 315);

  platform::SetTabOrder({Image3,     img_Edit, img_del,  lst_data, txt_name, hname,   txt_brdnug,
                         Combo1,     copen,    Option1,  Option2,  Option3,  Option4, txt_wtnug,
                         txt_katnug, txt_brd,  txt_comm, txt_mtax, save_img, Image5});

  // reaching the name box or typing in it empties the status line
  flow().on(txt_name).onFocus([this] { txt_name_GotFocus(); }).onKeyUp([this] { txt_name_KeyUp(); });
  // each box takes what its column of item and packing holds
  flow()
      .on(txt_brdnug)
      .kind(FieldKind::Amount, DecimalBound(20, 2),
            "Please enter the sequence number (numbers only, up to two decimals).");
  flow().on(copen).kind(FieldKind::Whole, platform::IntBound());
  flow().on(txt_wtnug).kind(FieldKind::Quantity, DecimalBound(20, 3));
  flow().on(txt_katnug).kind(FieldKind::Quantity, DecimalBound(20, 3));
  flow().on(txt_brd).kind(FieldKind::Amount, DecimalBound(10, 2));
  for (QLineEdit* percent : {txt_comm, txt_mtax})
    flow().on(percent).kind(FieldKind::Amount, DecimalBound(10, 2),
                            "Please enter a percentage (numbers only, up to two decimals).");

  connect(Image3, &QPushButton::clicked, this, &frm_entry::Image3_Click);
  connect(img_Edit, &QPushButton::clicked, this, &frm_entry::img_Edit_Click);
  connect(img_del, &QPushButton::clicked, this, &frm_entry::img_del_Click);
  connect(save_img, &QPushButton::clicked, this, &frm_entry::save_img_Click);
  connect(save_caption, &QPushButton::clicked, this, &frm_entry::save_img_Click);
  connect(Image5, &QPushButton::clicked, this, &frm_entry::Image5_Click);
  // a row picked by mouse or by the arrow keys
  connect(lst_data, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedEntry()) lst_data_Click();
  });
}

// ------------------------------------------------------------------ loading

void frm_entry::Form_Load() {
  Combo1->addItems(kCrateTypes);
  Combo1->setCurrentIndex(0);
  SetUpForKind(std::nullopt);  // until the opener names the list
  move(platform::Twips(2355), platform::Twips(2580));
}

void frm_entry::handOver(const core::ListMasterOpen& args) {
  if (!args.windowCaption.isEmpty()) setWindowTitle(args.windowCaption);
  lbl_name->setText(args.nameCaption);
  common_frame->setTitle(args.frameCaption);
  // the same list again keeps what is typed; another one starts afresh
  if (args.kind != kind_) SetUpForKind(args.kind);
}

void frm_entry::SetUpForKind(std::optional<ListKind> kind) {
  kind_ = kind;
  master_ = kind_ ? std::make_unique<ListMaster>(s_.db(), *kind_) : nullptr;
  // a kind this master does not keep has no table to work on
  for (QPushButton* b : {Image3, img_Edit, img_del}) b->setEnabled(kind_.has_value());

  const bool packing = kindIs(ListKind::Packing);
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_brdnug, txt_brdnug, lbl_combo1, Combo1, lbl_copen, copen})
    w->setVisible(packing);
  rate_frame->setVisible(kindIs(ListKind::Item));
  // the lists without rate columns have nowhere to keep a Hindi name
  lbl_hname->setVisible(hasRates());
  hname->setVisible(hasRates());

  // a fresh start for the kind: nothing of another list's row is carried over
  for (QLineEdit* e : {txt_name, hname, txt_brdnug, copen, txt_wtnug, txt_katnug, txt_brd, txt_comm, txt_mtax})
    e->clear();
  Combo1->setCurrentIndex(0);
  Option1->setChecked(true);
  list_action = 0;
  save_caption->setText("&Save");
  center_frame->hide();
  item_Extra->hide();
  lbl_msg->clear();
  lst_data->clear();
  FillMasterList();
}

void frm_entry::FillMasterList() {
  if (!master_) return;
  QStringList names;
  if (guard([&] { names = master_->names(); })) lst_data->addItems(names);
}

void frm_entry::activated() {
  if (!master_) return;
  QStringList names;
  if (!guard([&] { names = master_->names(); })) return;
  const std::optional<QString> chosen = SelectedEntry();
  const QSignalBlocker b(lst_data);  // a pick here would close the entry panel
  lst_data->clear();
  lst_data->addItems(names);
  if (!chosen) return;
  const auto same = lst_data->findItems(*chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (same.isEmpty()) return;
  lst_data->setCurrentItem(same.first());
  same.first()->setSelected(true);
}

std::optional<QString> frm_entry::SelectedEntry() const {
  const auto picked = lst_data->selectedItems();
  if (picked.isEmpty()) return std::nullopt;
  return picked.first()->text();
}

// ------------------------------------------------------------------ actions

void frm_entry::lst_data_Click() {
  if (auto picked = SelectedEntry()) txt_name->setText(*picked);
  // an action started earlier goes with the panel
  center_frame->hide();
  item_Extra->hide();
}

void frm_entry::ShowItemExtra() { item_Extra->setVisible(kindIs(ListKind::Item)); }

void frm_entry::Image3_Click() {
  list_action = 1;
  save_caption->setText("Add..");
  txt_name->clear();
  center_frame->show();
  ShowItemExtra();
  txt_name->setEnabled(true);
  txt_name->setFocus();
}

void frm_entry::img_Edit_Click() {
  ShowItemExtra();
  const auto picked = SelectedEntry();
  if (!picked) return;
  list_action = 2;
  save_caption->setText("Edit..");
  // the boxes show the row that the save changes
  txt_name->setText(*picked);
  center_frame->show();
  if (kindIs(ListKind::Packing))
    s_.dialogs.message("Changing Packing Name is very Risky", "Change entry", Icon::Information, Buttons::Ok);
  txt_name->setEnabled(true);
  txt_name->setFocus();
  if (hasRates()) LoadRateFields();
}

void frm_entry::img_del_Click() {
  ShowItemExtra();
  const auto picked = SelectedEntry();
  if (!picked) return;
  list_action = 3;
  save_caption->setText("Delete..");
  // the box shows the row that the save deletes
  txt_name->setText(*picked);
  center_frame->show();
  txt_name->setEnabled(false);
}

void frm_entry::save_img_Click() {
  if (!master_) return;
  bool done = true;
  switch (list_action) {
    case 1: done = AddListEntry(); break;
    case 2: done = UpdateListEntry(); break;
    case 3: done = DeleteListEntry(); break;
    default: break;
  }
  // a refused or failed save keeps the panel and what was typed, to be put right
  if (!done) return;
  txt_name->clear();
  lst_data->clear();
  FillMasterList();
  center_frame->hide();
  item_Extra->hide();
}

ListEntry frm_entry::EntryFromBoxes() const {
  ListEntry e;
  e.name = txt_name->text();
  e.rate_type = 1;
  if (Option1->isChecked()) e.rate_type = 1;
  if (Option2->isChecked()) e.rate_type = 2;
  if (Option3->isChecked()) e.rate_type = 3;
  if (Option4->isChecked()) e.rate_type = 4;
  e.wt_per_bag = txt_wtnug->text();
  e.katt_per_bag = txt_katnug->text();
  e.brd_per_bag = txt_brdnug->text();
  e.crate = CrateTypeIndex(Combo1->currentText());
  e.hname = hname->text();
  e.opening = copen->text();
  e.comm = txt_comm->text();
  e.mtax = txt_mtax->text();
  e.bardana = txt_brd->text();
  return e;
}

bool frm_entry::AddListEntry() {
  Outcome r = Outcome::Blank;
  if (!guard([&] { r = master_->add(EntryFromBoxes()); })) return false;
  lbl_msg->setText(StatusText(r));
  if (r != Outcome::Added) return false;
  copen->clear();
  return true;
}

bool frm_entry::UpdateListEntry() {
  const auto picked = SelectedEntry();
  if (!picked) return true;
  Outcome r = Outcome::NotFound;
  if (!guard([&] { r = master_->rename(*picked, EntryFromBoxes()); })) return false;
  lbl_msg->setText(StatusText(r));
  return r == Outcome::Updated || r == Outcome::NotFound;
}

bool frm_entry::DeleteListEntry() {
  if (!SelectedEntry()) return true;
  if (s_.dialogs.message("Are You Confirm to Delete this Entry", "Confirmation", Icon::Critical, Buttons::YesNo) !=
      Answer::Yes)
    return true;
  Outcome r = Outcome::NotFound;
  if (!guard([&] { r = master_->remove(txt_name->text()); })) return false;
  lbl_msg->setText(StatusText(r));
  return true;
}

void frm_entry::LoadRateFields() {
  std::optional<StoredRates> r;
  if (!guard([&] { r = master_->load(txt_name->text()); }) || !r) return;
  // another rate basis leaves the options as they are
  if (r->rate_type == 1) Option1->setChecked(true);
  if (r->rate_type == 2) Option2->setChecked(true);
  if (r->rate_type == 3) Option3->setChecked(true);
  if (r->rate_type == 4) Option4->setChecked(true);
  txt_wtnug->setText(r->wt_per_bag);
  txt_katnug->setText(r->katt_per_bag);
  txt_brdnug->setText(r->brd_per_bag);
  hname->setText(r->hname);
  copen->setText(r->opening);
  txt_comm->setText(r->comm);
  txt_mtax->setText(r->mtax);
  txt_brd->setText(r->bardana);
  Combo1->setCurrentIndex(r->crate);
}

void frm_entry::Image5_Click() {
  // the window folds towards its middle before it goes
  int left = x() * 15, top = y() * 15, width = this->width() * 15, height = this->height() * 15;
  while (width > 1800) {
    width -= 300;
    left += 150;
    if (height - 400 != 0) {
      top -= 1;
      height -= 150;
    }
    SetGeometryTwips(this, left, top, width, std::max(height, 0));
  }
  close();
}

void frm_entry::txt_name_GotFocus() { lbl_msg->clear(); }

void frm_entry::txt_name_KeyUp() { lbl_msg->clear(); }

// ------------------------------------------------------------------ registration

}  // namespace kv::masters
