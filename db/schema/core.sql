-- Masters and settings of a year database (one table each).
-- Dates are kept as text dd/mm/yyyy and compared through str_to_date.
-- Columns that screens leave out of an insert fall back to empty text or 0,
-- so those defaults are declared here instead of relying on a lax sql_mode.

-- Firms kept in this year database. Firm number = priority + 1.
-- A firm is offered at login only once active = 1 and priority is set.
CREATE TABLE IF NOT EXISTS `company` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(100) NOT NULL,
  `name` VARCHAR(100) NULL DEFAULT NULL,
  `address1` VARCHAR(255) NULL DEFAULT NULL,
  `address2` VARCHAR(255) NULL DEFAULT NULL,
  `address3` VARCHAR(255) NULL DEFAULT NULL,
  `city` VARCHAR(100) NULL DEFAULT NULL,
  `state` VARCHAR(100) NULL DEFAULT NULL,
  `phone` VARCHAR(100) NULL DEFAULT NULL,
  `email` VARCHAR(100) NULL DEFAULT NULL,
  `tin` VARCHAR(50) NULL DEFAULT NULL,
  `pan` VARCHAR(50) NULL DEFAULT NULL,
  `ser_tax_no` VARCHAR(50) NULL DEFAULT NULL,
  `type` VARCHAR(100) NULL DEFAULT NULL,
  `cont_type` INT NULL DEFAULT NULL,
  `cntc_prsn` VARCHAR(100) NULL DEFAULT NULL,
  `reference` VARCHAR(100) NULL DEFAULT NULL,
  `intr_name1` VARCHAR(100) NULL DEFAULT NULL,
  `intr_name2` VARCHAR(100) NULL DEFAULT NULL,
  `intr_name3` VARCHAR(100) NULL DEFAULT NULL,
  `priority` INT NULL DEFAULT NULL,
  `active` INT NOT NULL DEFAULT 0,
  `catg` INT NULL DEFAULT NULL,
  `list_no` VARCHAR(100) NULL DEFAULT NULL,
  `allow` VARCHAR(5) NULL DEFAULT NULL,
  `branch_code` VARCHAR(20) NULL DEFAULT NULL,
  `fyear_to` VARCHAR(20) NULL DEFAULT NULL,
  `from` VARCHAR(20) NULL DEFAULT NULL,
  `fmg_reg` VARCHAR(100) NULL DEFAULT NULL,
  `jurisdiction` VARCHAR(100) NULL DEFAULT NULL,
  `html_cd` VARCHAR(50) NULL DEFAULT NULL,
  `exchange` VARCHAR(50) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `company_code` (`code`),
  KEY `company_active_priority` (`active`, `priority`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Login accounts. password and l_login hold salted one-way hashes.
CREATE TABLE IF NOT EXISTS `user` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NULL DEFAULT NULL,
  `password` VARCHAR(255) NULL DEFAULT NULL,
  `l_login` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `user_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- One row of right flags per user, keyed by the trimmed upper-cased user name.
-- The last six flags are not edited by the users screen and keep their default.
CREATE TABLE IF NOT EXISTS `user_rights` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NULL DEFAULT NULL,
  `m1` INT NOT NULL DEFAULT 0,
  `m2` INT NOT NULL DEFAULT 0,
  `m3` INT NOT NULL DEFAULT 0,
  `m4` INT NOT NULL DEFAULT 0,
  `s1` INT NOT NULL DEFAULT 0,
  `s2` INT NOT NULL DEFAULT 0,
  `s3` INT NOT NULL DEFAULT 0,
  `c1` INT NOT NULL DEFAULT 0,
  `c2` INT NOT NULL DEFAULT 0,
  `c3` INT NOT NULL DEFAULT 0,
  `r1` INT NOT NULL DEFAULT 0,
  `r2` INT NOT NULL DEFAULT 0,
  `new_ledger` INT NOT NULL DEFAULT 0,
  `import` INT NOT NULL DEFAULT 0,
  `export` INT NOT NULL DEFAULT 0,
  `delete_entry` INT NOT NULL DEFAULT 0,
  `mtm_process` INT NOT NULL DEFAULT 0,
  `mtm_bills` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `user_rights_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Rate parameters (MTAX, COMM, DAL, LBRL ...). The value is text, its leading
-- number is the rate. eff_date is free text, shown only.
CREATE TABLE IF NOT EXISTS `parameter` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(100) NULL DEFAULT NULL,
  `field_name` VARCHAR(255) NULL DEFAULT NULL,
  `field_value` VARCHAR(100) NULL DEFAULT NULL,
  `eff_date` VARCHAR(50) NULL DEFAULT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The single settings row. Check boxes are 0 or 1, except multi_farmer and
-- lotno, which are stored as the texts 0 and 1. lab_chg, tulai_chg, total_firm,
-- round_paise and firm_code keep the text typed on the settings screen
-- (tulai_chg doubles as the running slip counter of the outstanding screens).
-- split_Date is read by the balance rebuild and written by no screen.
CREATE TABLE IF NOT EXISTS `setup` (
  `code` INT NOT NULL DEFAULT 0,
  `nwt` INT NOT NULL DEFAULT 0,
  `agent` INT NOT NULL DEFAULT 0,
  `cold` INT NOT NULL DEFAULT 0,
  `sender` INT NOT NULL DEFAULT 0,
  `transport` INT NOT NULL DEFAULT 0,
  `quality` INT NOT NULL DEFAULT 0,
  `lab_tulai_sep` INT NOT NULL DEFAULT 0,
  `lab_tulai_auto` INT NOT NULL DEFAULT 0,
  `multi_farmer` VARCHAR(5) NOT NULL DEFAULT '0',
  `cash_sale_here` INT NOT NULL DEFAULT 0,
  `lab_chg` VARCHAR(20) NOT NULL DEFAULT '',
  `tulai_chg` VARCHAR(20) NOT NULL DEFAULT '',
  `total_firm` VARCHAR(10) NOT NULL DEFAULT '',
  `lotno` VARCHAR(5) NOT NULL DEFAULT '0',
  `comm_agency` INT NOT NULL DEFAULT 0,
  `disc_voc` INT NOT NULL DEFAULT 0,
  `stk_manual` INT NOT NULL DEFAULT 0,
  `sub_bikri` INT NOT NULL DEFAULT 0,
  `billno_show` INT NOT NULL DEFAULT 0,
  `caret_ind` INT NOT NULL DEFAULT 0,
  `rokad_asitis` INT NOT NULL DEFAULT 0,
  `stk_Exp_seperate` INT NOT NULL DEFAULT 0,
  `majuri_two` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `entry_Style` INT NOT NULL DEFAULT 0,
  `f_caret_sale_only` INT NOT NULL DEFAULT 0,
  `cash_sale_manual` INT NOT NULL DEFAULT 0,
  `cash_disc_2` INT NOT NULL DEFAULT 0,
  `load_cust` INT NOT NULL DEFAULT 0,
  `round_off` INT NOT NULL DEFAULT 0,
  `round_paise` VARCHAR(20) NOT NULL DEFAULT '',
  `firm_code` VARCHAR(20) NOT NULL DEFAULT '',
  `comm_agency_no` INT NOT NULL DEFAULT 0,
  `user_right` INT NOT NULL DEFAULT 0,
  `cashsaledisc` INT NOT NULL DEFAULT 0,
  `split_Date` VARCHAR(10) NULL DEFAULT NULL,
  `led_type` INT(1) NOT NULL DEFAULT 1,
  `language` INT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Captions of the general reports, sno 1 to 9.
CREATE TABLE IF NOT EXISTS `rep_name` (
  `sno` INT NULL DEFAULT NULL,
  `name` VARCHAR(100) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Activity log. Every value is written as text.
CREATE TABLE IF NOT EXISTS `logr` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `user` VARCHAR(100) NULL DEFAULT NULL,
  `date` VARCHAR(10) NULL DEFAULT NULL,
  `time` VARCHAR(20) NULL DEFAULT NULL,
  `action` VARCHAR(100) NULL DEFAULT NULL,
  `module_id` VARCHAR(20) NULL DEFAULT NULL,
  `module_name` VARCHAR(100) NULL DEFAULT NULL,
  `remark` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `logr_date` (`date`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Module names offered by the log viewer filter.
CREATE TABLE IF NOT EXISTS `log_module` (
  `name` VARCHAR(100) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Account (party and ledger head) master. Columns a save does not write take
-- empty text or 0. opening, debit_amt, credit_amt and balance are rebuilt on
-- demand by the balance routines. acc_open_date is text yyyy-mm-dd.
-- Codes are not declared unique: older data holds rows with empty codes that
-- are later given codes built from the name and id.
CREATE TABLE IF NOT EXISTS `tbl_client` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(100) NULL DEFAULT '',
  `name` VARCHAR(100) NULL DEFAULT '',
  `address1` VARCHAR(255) NULL DEFAULT '',
  `address2` VARCHAR(255) NULL DEFAULT '',
  `address3` VARCHAR(255) NULL DEFAULT '',
  `state` VARCHAR(100) NULL DEFAULT '',
  `city` VARCHAR(100) NULL DEFAULT '',
  `tin` VARCHAR(50) NULL DEFAULT '',
  `ser_tax_no` VARCHAR(50) NULL DEFAULT '',
  `phone` VARCHAR(100) NULL DEFAULT '',
  `email` VARCHAR(100) NULL DEFAULT '',
  `acc_open_date` VARCHAR(20) NULL DEFAULT '',
  `cont_type` VARCHAR(20) NULL DEFAULT '',
  `acc_group` VARCHAR(100) NULL DEFAULT '',
  `client_group` VARCHAR(50) NULL DEFAULT '',
  `family_code` VARCHAR(100) NULL DEFAULT '',
  `pan` VARCHAR(50) NULL DEFAULT '',
  `short_code` VARCHAR(50) NULL DEFAULT '',
  `intr_code1` VARCHAR(100) NULL DEFAULT '',
  `intr_code2` VARCHAR(100) NULL DEFAULT '',
  `intr_code3` VARCHAR(100) NULL DEFAULT '',
  `intr_name1` VARCHAR(100) NULL DEFAULT '',
  `intr_name2` VARCHAR(100) NULL DEFAULT '',
  `intr_name3` VARCHAR(100) NULL DEFAULT '',
  `intr_per1` DOUBLE NULL DEFAULT 0,
  `intr_per2` DOUBLE NULL DEFAULT 0,
  `intr_per3` DOUBLE NULL DEFAULT 0,
  `ctcl` VARCHAR(5) NULL DEFAULT '',
  `allow` VARCHAR(5) NULL DEFAULT '',
  `enbl_mail` VARCHAR(5) NULL DEFAULT '',
  `enbl_sms` VARCHAR(5) NULL DEFAULT '',
  `branch_code` VARCHAR(100) NULL DEFAULT '',
  `opening` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `debit_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `credit_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `balance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `catg` VARCHAR(10) NULL DEFAULT '',
  `cus_no` VARCHAR(10) NULL DEFAULT '',
  `list_no` VARCHAR(10) NULL DEFAULT '',
  `acc_open_date_stamp` VARCHAR(20) NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `tbl_client_code` (`code`),
  KEY `tbl_client_group` (`client_group`),
  KEY `tbl_client_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Open crate issues of every customer: one row per customer, crate type and
-- issue date with the crates of that issue not yet returned (balance may be
-- negative). Same layout and column order as caret_dddd, so its rows copy over.
-- days is written by the full build only, mark = 1 shows the party in the
-- overdue list.
CREATE TABLE IF NOT EXISTS `caret_view` (
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `issue` DOUBLE NOT NULL DEFAULT 0,
  `rec` DOUBLE NOT NULL DEFAULT 0,
  `balance` DOUBLE NOT NULL DEFAULT 0,
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `id` INT NOT NULL AUTO_INCREMENT,
  `days` BIGINT(10) NOT NULL DEFAULT 0,
  `mark` INT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `caret_view_code` (`code`),
  KEY `caret_view_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
