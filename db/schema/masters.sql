-- Lookup masters of a year database (one table each): the pending account
-- codes, account groups, items, packings, qualities, regions, crate types and
-- the stamp-duty rules. Every column is NOT NULL, so a column an insert
-- leaves out takes empty text or 0.

-- Account codes waiting to be opened: flag 0 = pending. A row is deleted once
-- its account is saved.
CREATE TABLE IF NOT EXISTS `no_acc` (
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `flag` INT NOT NULL DEFAULT 0,
  KEY `no_acc_code` (`code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Account groups. ordno is the group code (accounts keep it in client_group),
-- parnam the name in capitals, grup the parent's ordno. A new group's code is
-- its parent's code followed by a number, so codes are not declared unique.
-- The other columns get fixed values when a group is added and are read by
-- nothing. Every value is written as text.
CREATE TABLE IF NOT EXISTS `acgroup` (
  `parnam` VARCHAR(100) NOT NULL DEFAULT '',
  `ordno` VARCHAR(100) NOT NULL DEFAULT '',
  `grup` VARCHAR(100) NOT NULL DEFAULT '',
  `primary` VARCHAR(10) NOT NULL DEFAULT '',
  `ac_type` VARCHAR(10) NOT NULL DEFAULT '',
  `seq` VARCHAR(10) NOT NULL DEFAULT '',
  `disp_side` VARCHAR(10) NOT NULL DEFAULT '',
  `visible` VARCHAR(10) NOT NULL DEFAULT '',
  `type` VARCHAR(10) NOT NULL DEFAULT '',
  `opening` VARCHAR(20) NOT NULL DEFAULT '',
  `debit` VARCHAR(20) NOT NULL DEFAULT '',
  `credit` VARCHAR(20) NOT NULL DEFAULT '',
  `balance` VARCHAR(20) NOT NULL DEFAULT '',
  `pay_dr` VARCHAR(10) NOT NULL DEFAULT '',
  `pay_cr` VARCHAR(10) NOT NULL DEFAULT '',
  `rec_dr` VARCHAR(10) NOT NULL DEFAULT '',
  `rec_cr` VARCHAR(10) NOT NULL DEFAULT '',
  `sal_dr` VARCHAR(10) NOT NULL DEFAULT '',
  `sal_cr` VARCHAR(10) NOT NULL DEFAULT '',
  `pur_dr` VARCHAR(10) NOT NULL DEFAULT '',
  `pur_cr` VARCHAR(10) NOT NULL DEFAULT '',
  `con` VARCHAR(10) NOT NULL DEFAULT '',
  `cin` VARCHAR(10) NOT NULL DEFAULT '',
  `cout` VARCHAR(10) NOT NULL DEFAULT '',
  `budget` VARCHAR(10) NOT NULL DEFAULT '',
  `single` VARCHAR(10) NOT NULL DEFAULT '',
  `opening_d` VARCHAR(10) NOT NULL DEFAULT '',
  `debit_d` VARCHAR(10) NOT NULL DEFAULT '',
  `credit_d` VARCHAR(10) NOT NULL DEFAULT '',
  `balance_d` VARCHAR(10) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `c_credit` VARCHAR(10) NOT NULL DEFAULT '',
  `c_debit` VARCHAR(10) NOT NULL DEFAULT '',
  `side` VARCHAR(10) NOT NULL DEFAULT '',
  `grp_code` VARCHAR(10) NOT NULL DEFAULT '',
  `last` VARCHAR(10) NOT NULL DEFAULT '',
  KEY `acgroup_ordno` (`ordno`),
  KEY `acgroup_parnam` (`parnam`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Produce items.
--   rate_type     rate basis: 1 per kg, 2 per 40 kg, 3 per piece, 4 per quintal
--   wt_per_bag, katt_per_bag  weight and deduction per bag (kg)
--   brd_per_bag   display sequence (used by packings)
--   crate         crate type index 0 Big, 1 Small, 2 Mix, 3 Fold, 4 Kela,
--                 -1 for other text
--   hname         Hindi name printed on bills
--   opening       opening count (used by packings)
--   comm, mtax    commission and market tax per cent
--   bardana       bag charge per bag
CREATE TABLE IF NOT EXISTS `item` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `rate_type` INT NOT NULL DEFAULT 1,
  `wt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `katt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `brd_per_bag` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `crate` INT NOT NULL DEFAULT 0,
  `hname` VARCHAR(100) NOT NULL DEFAULT '',
  `opening` INT(10) NOT NULL DEFAULT 0,
  `comm` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(10,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `item_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Packings and crate types: the item columns plus r_id. A packing whose name
-- begins with CRATE is a returnable crate. Packings are listed in brd_per_bag
-- order and opening is the opening count of crates. The crate routines use
-- r_id (balance), wt_per_bag (issued) and katt_per_bag (received) as counters
-- of the party last computed, so on packings they hold no entered values.
CREATE TABLE IF NOT EXISTS `packing` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `rate_type` INT NOT NULL DEFAULT 1,
  `wt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `katt_per_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `brd_per_bag` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `crate` INT NOT NULL DEFAULT 0,
  `hname` VARCHAR(100) NOT NULL DEFAULT '',
  `opening` INT(10) NOT NULL DEFAULT 0,
  `comm` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `r_id` DOUBLE(20,3) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `packing_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Qualities.
CREATE TABLE IF NOT EXISTS `quality` (
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `quality_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Cities and stations.
CREATE TABLE IF NOT EXISTS `region` (
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `region_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Crate types.
CREATE TABLE IF NOT EXISTS `crate` (
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `crate_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Stamp-duty rules: client_code ALL holds a state's default rule (active = 1
-- offers the state in the lists). Other rows hold one account's own rule.
-- perc, delivery and jobbing are rates and keep their decimals.
CREATE TABLE IF NOT EXISTS `state` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `active` INT(1) NOT NULL DEFAULT 0,
  `perc` DOUBLE NOT NULL DEFAULT 0,
  `max` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `min` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `fix` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `delivery` DOUBLE NOT NULL DEFAULT 0,
  `jobbing` DOUBLE NOT NULL DEFAULT 0,
  `effct_date` VARCHAR(20) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `state_client_code` (`client_code`, `name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Crate openings carried into the next year: the same columns in the same
-- order as the crate openings book careto (firm.sql, loaded before this
-- file), so rows copy whole between them. Carried rows have stk_no 99 and
-- date_r '99'.
CREATE TABLE IF NOT EXISTS `caret_open` LIKE `careto1`;
